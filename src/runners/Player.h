#pragma once
// The runner the person plays. The player root carries this component and, as its only child,
// the current body: a copy of the body template of the current shape.
#include <cstdint>

#include "platform/core/Component.h"

class Animator;
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;

class Player : public Component {
  public:
    // The current body's parts; each body change points them at the new body.
    Animator* animator = nullptr;
    Rigidbody* bodyRigidbody = nullptr;
    AudioSource* transformAudio = nullptr;
    AudioSource* speedUpAudio = nullptr;
    AudioSource* attackAudio = nullptr;
    // While it is a trigger volume the runner passes through everything.
    Collider* bodyCollider = nullptr;

  private:
    GameObject* body = nullptr;

  public:
    // Seconds left of the slow-down; active while above 0.
    float slowTime = 0;

  private:
    float fastTime = 0;

  public:
    // The x the runner steers to; the controller sets it from the touches earlier in the frame
    // (GameplayManager::updateOrder).
    float xTarget = 0;
    int32_t transformId = 0;
    bool running = false;

    void Awake() override;
    void OnDestroy() override;
    // Runs forward and steers while running, turns about in the turn-around phase, homes in on
    // the fleeing enemy in the end chase and starts the final attack when it is caught.
    void Update() override;

    // Back to the start of a level, in a shape drawn from the level's transform ids.
    void Reset();
    // Replaces the body by a fresh one for `transformId`, carrying the stride over in a run.
    void TransformBody();
    // A speed-up pickup: 0.4 s more of the speed-up, with afterimages for as long as it lasts.
    void SpeedUp();
    // The final attack on the caught enemy, which wins the level.
    Sequence Attack();
};
