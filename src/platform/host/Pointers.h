#pragma once
// The mouse and the touch screen as fingers, for hosts with a pointer. Points arrive in the
// window's own coordinates (origin top-left, y down, in the window system's or the page's
// units) and go to Input in framebuffer pixels (origin bottom-left, y up), which differ on a
// high-density screen.
//
// The mouse is finger 0: pressing the button puts it down, moving with it held drags it,
// releasing lifts it. Touches carry the system's own identifiers; each finger put down gets the
// lowest finger id free, so the first finger down is 0 and keeps it until it lifts. The mouse
// is not heard while a finger touches, and a touch takes over from a pressed mouse.
#include <vector>

#include "platform/core/Math.h"

class Pointers {
  public:
    static constexpr int mouseFingerId = 0;

    // The window's size in its own units and its framebuffer's in pixels.
    void Resize(Vector2 windowSize, Vector2 framebufferSize);
    // A window point in framebuffer pixels, and back.
    Vector2 Pixels(Vector2 windowPoint) const;
    Vector2 WindowPoint(Vector2 pixels) const;
    Vector2 windowSize() const { return window_; }

    void MousePress(Vector2 windowPoint);
    void MouseMove(Vector2 windowPoint);
    void MouseRelease();
    bool mouseDown() const { return mouseDown_; }

    // Events for a touch the system has not reported down (or already lifted) are ignored.
    void TouchStart(long touch, Vector2 windowPoint);
    void TouchMove(long touch, Vector2 windowPoint);
    void TouchEnd(long touch);
    void TouchCancel(long touch);
    int touchesDown() const { return static_cast<int>(touches_.size()); }

    // Lifts the mouse and ends every touch as cancelled: another source takes the fingers.
    void LiftAll();

  private:
    struct Finger {
        long touch;
        int fingerId;
    };
    const Finger* Find(long touch) const;
    void Lift(long touch, bool cancelled);

    Vector2 window_{1, 1};
    Vector2 framebuffer_{1, 1};
    bool mouseDown_ = false;
    std::vector<Finger> touches_;
};
