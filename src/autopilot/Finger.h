#pragma once
// The autopilot's one finger (touch 0) as the game feels it: each touch reaches the game a
// reaction time after it is made, in the order made. With no reaction time it goes straight in.
#include <deque>

#include "platform/core/Math.h"

class Finger {
  public:
    explicit Finger(float reaction) : reaction_(reaction) {}

    void Down(Vector2 position);
    void MoveTo(Vector2 position);
    void Up();
    // Hands the game the touches whose time has come; call it before each frame's input.
    void Deliver();

    // Touches made that the game has not felt yet, or feels in this frame.
    bool Busy() const { return feltNow_ || !late_.empty(); }
    // Where the finger is, as made (the game feels it later).
    Vector2 position() const { return position_; }
    // The sideways travel of the moves on their way, in pixels.
    float TravelOnItsWay() const;

  private:
    enum class Kind { Down, Move, Up };
    struct Late {
        Kind kind;
        Vector2 position;
        // The travel of a move since the finger's last place.
        float travel;
        double due;
    };
    void Make(Kind kind, Vector2 position, float travel);
    static void Send(Kind kind, Vector2 position);

    float reaction_;
    Vector2 position_{0, 0};
    std::deque<Late> late_;
    // What Deliver has just handed over.
    float delivered_ = 0;
    bool feltNow_ = false;
};
