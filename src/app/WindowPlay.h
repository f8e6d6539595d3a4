#pragma once
// The game in a window of its own, on the player's save: played with the mouse, or by an
// input source (the autopilot, a touch script) that then has the finger.
#include <cstdint>
#include <functional>
#include <optional>

struct WindowPlay {
    // The course's seed; from the clock when not given.
    std::optional<uint32_t> seed;
    // Called with the frame number before each frame's input is read.
    std::function<void(long frame)> input;
    // Asked after each frame drawn; false closes the window.
    std::function<bool(long frame)> keepGoing;
    // A rung of drawing quality to hold (QualityLadder::Rungs()); the frame times choose it
    // when not given.
    std::optional<int> quality;
};

// Plays until the window is closed or Escape is pressed: 0, or 1 when no window can be opened
// (the reason, and how to get a display, on standard error).
int PlayInWindow(const WindowPlay& play);
// The rung of drawing quality the window draws at while PlayInWindow runs; none otherwise.
std::optional<int> WindowQuality();
