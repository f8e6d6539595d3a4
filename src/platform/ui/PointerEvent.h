#pragma once
// What the event system tells an element about a pointer going down or coming up.
#include "platform/core/Math.h"

class GameObject;

struct PointerEvent {
    // The touch's finger id (the mouse is fed as finger 0).
    int pointerId = 0;
    // Screen pixels, origin bottom-left.
    Vector2 position{0, 0};
    // The object that got the pointer-down; on pointer-up it is the receiver, wherever the
    // pointer is now.
    GameObject* pressed = nullptr;
    // The top-most element under the pointer at this event, nullptr over empty screen.
    GameObject* hovered = nullptr;
    // The system took the touch away (a call, a gesture); nothing should act on it.
    bool canceled = false;
};
