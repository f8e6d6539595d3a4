#pragma once
// The touch model. Hosts report raw finger events as they arrive; once a frame,
// Input::BeginFrame turns them into the list the game reads: a finger that went down since the
// last frame is Began, one that moved is Moved, one that did neither is Stationary, and one that
// lifted is Ended (or Canceled), still listed in that frame and gone in the next. A finger that
// goes down and up between two frames is Began in one frame and Ended in the next, never lost.
#include <functional>
#include <vector>

#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};  // pixels, origin bottom-left, y up
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// A raw event as a host reported it, or the start of a frame.
struct InputEvent {
    enum class Kind { Down, Move, Up, Cancel, BeginFrame };
    Kind kind = Kind::Down;
    int fingerId = 0;
    Vector2 position{0, 0};
};

class Input {
  public:
    static int touchCount();
    static const Touch& GetTouch(int index);

    // Host side.
    static void Down(int fingerId, Vector2 position);
    static void MoveTo(int fingerId, Vector2 position);
    static void Up(int fingerId);
    static void Cancel(int fingerId);
    static void BeginFrame();
    static void Reset();

    // Hears every host-side call above (Reset aside) as it is made, before it takes effect: a
    // recorder's ear. It outlives resets; an empty one hears nothing.
    static void SetListener(std::function<void(const InputEvent&)> listener);
};
