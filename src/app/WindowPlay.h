#pragma once
// A session's game in a window of its own: played with the mouse, or by an input source (the
// autopilot) that then has the finger.
#include <cstdint>
#include <functional>
#include <optional>

class GameSession;
class Recorder;

struct WindowPlay {
    // Called with the frame number before each frame's input is read.
    std::function<void(long frame)> input;
    // Asked after each frame drawn; false closes the window.
    std::function<bool(long frame)> keepGoing;
    // A rung of drawing quality to hold (QualityLadder::Rungs()); the frame times choose it
    // when not given.
    std::optional<int> quality;
    // Hears the window's hidden and shown events, if given.
    Recorder* recorder = nullptr;
};

// A seed from the clock, so that each game in a window has a course of its own.
uint32_t ClockSeed();

// Opens the window on the session's scene, builds the game there and plays until the window is
// closed or Escape is pressed: 0, or 1 when no window can be opened (the reason, and how to get
// a display, on standard error).
int PlayInWindow(GameSession& session, const WindowPlay& play);
// The rung of drawing quality the window draws at while PlayInWindow runs; none otherwise.
std::optional<int> WindowQuality();
