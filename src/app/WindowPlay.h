#pragma once
// A session's game in a window of its own: played with the mouse, or by an input source (the
// autopilot) that then has the finger.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/host/WindowHost.h"

class GameSession;

struct WindowPlay {
    // Called with the frame number before each frame's input is read.
    std::function<void(long frame)> input;
    // Asked after each frame drawn; false closes the window.
    std::function<bool(long frame)> keepGoing;
    // The window's: its size, a rung of drawing quality to hold (else the frame times choose
    // it), a replay's clock.
    WindowOptions options;
    // Hears the window's hidden and shown events instead of the game, if given.
    std::function<void(bool shown)> visibility;
};

// A seed from the clock, so that each game in a window has a course of its own.
uint32_t ClockSeed();

// Opens the window on the session's scene, builds the game there and plays until the window is
// closed or Escape is pressed: 0, or 1 when no window can be opened (the reason, and how to get
// a display, on standard error).
int PlayInWindow(GameSession& session, const WindowPlay& play);
// The rung of drawing quality the window draws at while PlayInWindow runs; none otherwise.
std::optional<int> WindowQuality();
