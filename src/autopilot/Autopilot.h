#pragma once
// Plays the game as a person would, through touches only: it looks at the screen and the
// course on it, presses the tutorial's play button and the win and lose screens' control, starts
// each run with a touch on empty screen and steers by dragging that finger sideways. Hand
// `Act` to the headless host as its input source; with the same seed it plays the same game
// every time.
#include <array>

#include "autopilot/CourseView.h"
#include "autopilot/RoutePlanner.h"
#include "autopilot/ShapeProfile.h"
#include "platform/core/Math.h"

class GameObject;

class Autopilot {
  public:
    // Without steering it still starts every run and presses every control, but never drags.
    explicit Autopilot(bool steering = true);

    // Called before each frame's input is read.
    void Act(long frame);

  private:
    enum class Stage { None, Tutorial, Menu, Run, Result };

    Stage Look() const;
    void Down(Vector2 position);
    void Up();
    // Down now, up before the next frame: a button clicks when the finger lifts over it.
    void Tap(const GameObject& control);
    // A point of the screen over no element that takes touches, or none.
    static bool EmptyPoint(Vector2& point);
    void Steer();

    bool steering_;
    RoutePlanner planner_;
    CourseView view_;
    Stage stage_ = Stage::None;
    long stageSince_ = 0;
    bool down_ = false;
    bool liftNext_ = false;
    // Game time since the course was last looked at.
    float sinceLook_ = 0;
    Vector2 finger_{0, 0};
};
