/*
 * Turns each touch into an entry that waits out the reaction time before it goes to Input. Down,
 * MoveTo and Up all pass through Make, which updates position_ at once; Deliver later sends the
 * entries that are due, oldest first. Without a reaction time Make sends directly and the queue
 * stays empty.
 */
#include "autopilot/Finger.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
constexpr int finger = 0;
// Frames end a whisker off the reaction time when it is no whole number of them.
constexpr double timeTolerance = 1e-4;
}  // namespace

void Finger::Send(Kind kind, Vector2 position) {
    switch (kind) {
        case Kind::Down:
            Input::Down(finger, position);
            break;
        case Kind::Move:
            Input::MoveTo(finger, position);
            break;
        case Kind::Up:
            Input::Up(finger);
            break;
    }
}

void Finger::Make(Kind kind, Vector2 position, float travel) {
    position_ = position;
    if (reaction_ <= 0) {
        Send(kind, position);
        return;
    }
    late_.push_back({kind, position, travel, Time::realtimeSinceStartup + reaction_});
}

void Finger::Down(Vector2 position) {
    Make(Kind::Down, position, 0);
}

void Finger::MoveTo(Vector2 position) {
    // The travel is taken before Make overwrites position_: a move from x 100 to 130 carries 30,
    // even while earlier touches still wait.
    Make(Kind::Move, position, position.x - position_.x);
}

void Finger::Up() {
    Make(Kind::Up, position_, 0);
}

void Finger::Deliver() {
    // Reset on each call, so travel sent in this frame still counts in TravelOnItsWay until the
    // next Deliver.
    delivered_ = 0;
    feltNow_ = false;
    while (!late_.empty() && late_.front().due <= Time::realtimeSinceStartup + timeTolerance) {
        Send(late_.front().kind, late_.front().position);
        delivered_ += late_.front().travel;
        feltNow_ = true;
        late_.pop_front();
    }
}

float Finger::TravelOnItsWay() const {
    float travel = delivered_;
    for (const Late& l : late_) travel += l.travel;
    return travel;
}
