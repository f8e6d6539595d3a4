#pragma once
// The keyboard as a finger, for hosts with keys, so a game built for the touch screen plays from
// a desktop without a rule of its own. A steering key held down is a finger put down on the
// middle of the lower screen and dragged sideways at `steerSpeed` while it stays down; Confirm,
// Cancel and Pause put a finger down on the centre of the shown KeyTarget of their role and lift it
// when the key comes up. The fingers go through Pointers like touches, so each takes the lowest
// finger id free and the mouse gives way to them.
#include "Pointers.h"

class Scene;

class KeyFingers {
  public:
    enum class Key { Left, Right, Confirm, Cancel, Pause };
    // Window widths a second: a steering key crosses the road in about half a second.
    static constexpr float steerSpeed = 1.0f;

    KeyFingers(Pointers& pointers, Scene& scene) : pointers_(pointers), scene_(scene) {}

    // Whether the key puts a finger down: Confirm, Cancel and Pause only where a target of theirs
    // is shown. A key that is already down (the system's repeats) changes nothing.
    bool Press(Key key);
    void Release(Key key);
    // Lets go of every key (the window lost the keyboard, or another source takes the fingers).
    void ReleaseAll();
    // Once a frame before its steps: a held steering finger moves by that frame's time.
    void Advance(float seconds);

  private:
    static constexpr long steerTouch = -1001;
    static long TapTouch(Key key) {
        return key == Key::Confirm ? -1002 : key == Key::Cancel ? -1003 : -1004;
    }
    bool& TapDown(Key key);

    void Steer();

    Pointers& pointers_;
    Scene& scene_;
    bool left_ = false;
    bool right_ = false;
    bool confirm_ = false;
    bool cancel_ = false;
    bool pause_ = false;
    bool steering_ = false;
    Vector2 steerAt_{0, 0};
};
