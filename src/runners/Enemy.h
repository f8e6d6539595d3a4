#pragma once
// The creature that chases the runner and, after the turn-around, flees from it.
#include <deque>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;
class AudioSource;

class Enemy : public Component {
  public:
    // On the enemy's own object.
    Animator* animator = nullptr;
    AudioSource* runAudio = nullptr;
    AudioSource* growlAudio = nullptr;
    AudioSource* miniaturizeAudio = nullptr;
    // The flight path, first in first out: x the lane to steer to, y the course z at which the
    // point counts as reached.
    std::deque<Vector2> targetPositions;

  private:
    bool escaping = false;

  public:
    bool useGravity = false;

    void Awake() override;
    void OnDestroy() override;
    // Chases the runner, or flees along `targetPositions` once struck; close by, it attacks
    // a runner under control or is struck by one waiting in the turn-around.
    void Update() override;

    // Back to the start of a level: behind the runner, switched off until the run starts.
    void Reset();
    // Switches the enemy off, its running sound with it; the run's start plays it again.
    void PutAway();
    // Catches the runner: the level is lost.
    Sequence Attack();
    // Struck by the waiting runner: flees, and the runner gives chase once it is ahead.
    Sequence Defeated();
};
