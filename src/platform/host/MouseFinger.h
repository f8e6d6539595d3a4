#pragma once
// The mouse as touch 0, for hosts with a pointer: pressing the button puts the finger down,
// moving with it held drags the finger, releasing lifts it. Points arrive in the window's own
// coordinates (origin top-left, y down, in the window system's units) and go to Input in
// framebuffer pixels (origin bottom-left, y up), which differ on a high-density screen.
#include "platform/core/Math.h"

class MouseFinger {
  public:
    static constexpr int fingerId = 0;

    // The window's size in its own units and its framebuffer's in pixels.
    void Resize(Vector2 windowSize, Vector2 framebufferSize);
    void Press(Vector2 windowPoint);
    void Move(Vector2 windowPoint);
    void Release();
    bool down() const { return down_; }

    // A window point in framebuffer pixels.
    Vector2 Pixels(Vector2 windowPoint) const;

  private:
    Vector2 window_{1, 1};
    Vector2 framebuffer_{1, 1};
    bool down_ = false;
};
