/*
 * Passes one mouse button to Input as a finger, using the sizes last given to Resize to turn
 * window points into pixels; moves and releases count only after a press.
 */
#include "MouseFinger.h"

#include "platform/input/Input.h"

void MouseFinger::Resize(Vector2 windowSize, Vector2 framebufferSize) {
    // A minimised window may report no size; the last one stands.
    if (windowSize.x <= 0 || windowSize.y <= 0 || framebufferSize.x <= 0 ||
        framebufferSize.y <= 0) {
        return;
    }
    window_ = windowSize;
    framebuffer_ = framebufferSize;
}

Vector2 MouseFinger::Pixels(Vector2 windowPoint) const {
    // With a 400x300 window and an 800x600 framebuffer, (100, 50) becomes (200, 500): y is
    // flipped, then scaled.
    return {windowPoint.x * framebuffer_.x / window_.x,
            (window_.y - windowPoint.y) * framebuffer_.y / window_.y};
}

void MouseFinger::Press(Vector2 windowPoint) {
    if (down_) return;
    down_ = true;
    Input::Down(fingerId, Pixels(windowPoint));
}

void MouseFinger::Move(Vector2 windowPoint) {
    if (down_) Input::MoveTo(fingerId, Pixels(windowPoint));
}

void MouseFinger::Release() {
    if (!down_) return;
    down_ = false;
    Input::Up(fingerId);
}
