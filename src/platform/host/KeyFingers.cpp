/*
 * Turns key presses into touches on Pointers, each under a fixed touch number. The two steering
 * keys share one finger, which Steer puts down or lifts and Advance drags; the other keys each tap
 * a target that the scene's EventSystem finds. The flags for held keys keep a repeated press from
 * starting a second touch.
 */
#include "KeyFingers.h"

#include <optional>

#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"

namespace {
KeyTarget::Role RoleOf(KeyFingers::Key key) {
    switch (key) {
        case KeyFingers::Key::Cancel:
            return KeyTarget::Role::Cancel;
        case KeyFingers::Key::Pause:
            return KeyTarget::Role::Pause;
        default:
            return KeyTarget::Role::Confirm;
    }
}
}  // namespace

bool KeyFingers::Press(Key key) {
    switch (key) {
        case Key::Left:
            left_ = true;
            Steer();
            return true;
        case Key::Right:
            right_ = true;
            Steer();
            return true;
        case Key::Confirm:
        case Key::Cancel:
        case Key::Pause: {
            bool& down = TapDown(key);
            if (down) return false;
            const EventSystem* events = scene_.FindSystem<EventSystem>();
            const std::optional<Vector2> at =
                events ? events->KeyTargetCentre(RoleOf(key)) : std::nullopt;
            // Without a target the key is not marked down, so a further press looks for one again.
            if (!at) return false;
            down = true;
            // The target's centre comes in framebuffer pixels, while Pointers takes window points.
            pointers_.TouchStart(TapTouch(key), pointers_.WindowPoint(*at));
            return true;
        }
    }
    return false;
}

void KeyFingers::Release(Key key) {
    switch (key) {
        case Key::Left:
            left_ = false;
            return Steer();
        case Key::Right:
            right_ = false;
            return Steer();
        case Key::Confirm:
        case Key::Cancel:
        case Key::Pause:
            TapDown(key) = false;
            // Runs even if the press found no target: Pointers ignores the end of a touch it does
            // not hold.
            pointers_.TouchEnd(TapTouch(key));
            return;
    }
}

void KeyFingers::ReleaseAll() {
    for (Key key : {Key::Left, Key::Right, Key::Confirm, Key::Cancel, Key::Pause}) Release(key);
}

bool& KeyFingers::TapDown(Key key) {
    return key == Key::Confirm ? confirm_ : key == Key::Cancel ? cancel_ : pause_;
}

void KeyFingers::Steer() {
    // Both keys held cancel out and lift the finger; letting go of one puts it down afresh in the
    // middle.
    const bool steer = left_ != right_;
    if (steer == steering_) return;
    steering_ = steer;
    if (!steer) {
        pointers_.TouchEnd(steerTouch);
        return;
    }
    const Vector2 window = pointers_.windowSize();
    steerAt_ = {window.x * 0.5f, window.y * 0.75f};
    pointers_.TouchStart(steerTouch, steerAt_);
}

void KeyFingers::Advance(float seconds) {
    if (!steering_) return;
    // While steering exactly one of the two keys is down, so `right_` alone gives the direction.
    const float direction = right_ ? 1.0f : -1.0f;
    steerAt_.x += direction * steerSpeed * pointers_.windowSize().x * seconds;
    pointers_.TouchMove(steerTouch, steerAt_);
}
