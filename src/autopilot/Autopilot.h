#pragma once
// Plays the game as a person would, through touches only: it looks at the screen and the
// course on it, presses the tutorial's play button and the win and lose screens' control, starts
// each run with a touch on empty screen and steers by dragging that finger sideways. Hand
// `Act` to the headless host as its input source; with the same seed it plays the same game
// every time. Given a person's hand, its touches arrive late, its aims miss and its finger is
// slow, and it plans for that; the misses come from a generator of its own, so the course of a
// seed stays the same. It plays with the game's assists as they are when it is made.
#include <array>
#include <cstdint>
#include <optional>

#include "autopilot/CourseView.h"
#include "autopilot/Finger.h"
#include "autopilot/Hand.h"
#include "autopilot/RoutePlanner.h"
#include "autopilot/ShapeProfile.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

class GameContext;
class GameObject;

class Autopilot {
  public:
    // Without steering it still starts every run and presses every control, but never drags.
    explicit Autopilot(const GameContext& game, bool steering = true, const Hand& hand = {},
                       uint32_t seed = 0);

    // Called before each frame's input is read.
    void Act(long frame);

  private:
    enum class Stage { None, Tutorial, Menu, Run, Paused, Result };

    Stage Look() const;
    void Down(Vector2 position);
    void Up();
    // Down now, up before the next frame: a button clicks when the finger lifts over it.
    void Tap(const GameObject& control);
    // A point of the screen over no element that takes touches, or none.
    static bool EmptyPoint(Vector2& point);
    void Steer();
    // The steering target the hand makes for: the last aim, missed by its error.
    float Wanted() const;

    const GameContext& game_;
    bool steering_;
    Hand hand_;
    // The game's assists as the pilot started: it plans for them.
    float sensitivity_;
    bool steeringHelp_;
    RandomGenerator aimRandom_;
    RoutePlanner planner_;
    CourseView view_;
    Finger finger_;
    Stage stage_ = Stage::None;
    long stageSince_ = 0;
    bool down_ = false;
    bool liftNext_ = false;
    // Game time since the course was last looked at.
    float sinceLook_ = 0;
    // The place last aimed at and how far the aim missed it, in steering units.
    std::optional<float> aim_;
    float miss_ = 0;
    // With steering help: where the finger is to come to rest for the last aim.
    std::optional<float> goal_;
};
