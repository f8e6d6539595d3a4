/*
 * Gives the mouse and any number of touches their finger ids in Input. Touches live in a list that
 * pairs the caller's touch number with a finger id, and moves and lifts look the id up there. The
 * mouse is a finger only while no touch is down: a starting touch lifts it first.
 */
#include "Pointers.h"

#include <algorithm>

#include "platform/input/Input.h"

void Pointers::Resize(Vector2 windowSize, Vector2 framebufferSize) {
    // A minimised window may report no size; the last one stands.
    if (windowSize.x <= 0 || windowSize.y <= 0 || framebufferSize.x <= 0 ||
        framebufferSize.y <= 0) {
        return;
    }
    window_ = windowSize;
    framebuffer_ = framebufferSize;
}

Vector2 Pointers::Pixels(Vector2 windowPoint) const {
    return {windowPoint.x * framebuffer_.x / window_.x,
            (window_.y - windowPoint.y) * framebuffer_.y / window_.y};
}

// The inverse of Pixels: with a 400x300 window and an 800x600 framebuffer, pixel (200, 150) is
// window point (100, 225).
Vector2 Pointers::WindowPoint(Vector2 pixels) const {
    return {pixels.x * window_.x / framebuffer_.x,
            window_.y - pixels.y * window_.y / framebuffer_.y};
}

void Pointers::MousePress(Vector2 windowPoint) {
    if (mouseDown_ || !touches_.empty()) return;
    mouseDown_ = true;
    Input::Down(mouseFingerId, Pixels(windowPoint));
}

void Pointers::MouseMove(Vector2 windowPoint) {
    if (mouseDown_) Input::MoveTo(mouseFingerId, Pixels(windowPoint));
}

void Pointers::MouseRelease() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    Input::Up(mouseFingerId);
}

const Pointers::Finger* Pointers::Find(long touch) const {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [touch](const Finger& f) { return f.touch == touch; });
    return it == touches_.end() ? nullptr : &*it;
}

void Pointers::TouchStart(long touch, Vector2 windowPoint) {
    // A touch already down keeps its finger and place; a second start is ignored.
    if (Find(touch)) return;
    // Comes before the new finger goes down, and later mouse moves do nothing until a fresh press.
    MouseRelease();
    int fingerId = 0;
    while (std::any_of(touches_.begin(), touches_.end(),
                       [fingerId](const Finger& f) { return f.fingerId == fingerId; })) {
        // Takes the lowest id no touch holds: with 0 and 2 in use the new one gets 1.
        ++fingerId;
    }
    touches_.push_back({touch, fingerId});
    Input::Down(fingerId, Pixels(windowPoint));
}

void Pointers::TouchMove(long touch, Vector2 windowPoint) {
    if (const Finger* f = Find(touch)) Input::MoveTo(f->fingerId, Pixels(windowPoint));
}

void Pointers::Lift(long touch, bool cancelled) {
    const Finger* f = Find(touch);
    if (!f) return;
    if (cancelled) {
        Input::Cancel(f->fingerId);
    } else {
        Input::Up(f->fingerId);
    }
    // `f` points into the vector, so its distance from the start is the index to erase; it must
    // not be used after this.
    touches_.erase(touches_.begin() + (f - touches_.data()));
}

void Pointers::TouchEnd(long touch) {
    Lift(touch, false);
}

void Pointers::TouchCancel(long touch) {
    Lift(touch, true);
}

// The mouse is released as usual but touches are cancelled. Each Lift erases the entry it finds,
// so the loop ends with the list empty.
void Pointers::LiftAll() {
    MouseRelease();
    while (!touches_.empty()) Lift(touches_.front().touch, true);
}
