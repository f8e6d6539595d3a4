#pragma once
// Plays an AnimatorController on the bones below its object: each frame, in the animation phase
// (after Update and the sequences, before LateUpdate), the AnimationSystem advances the current
// state by frame time x speed x the state's speed and writes the clip's pose into the bones'
// local position and rotation. Bone paths that match nothing below the object are skipped.
// A disabled animator or one on an inactive object neither advances nor poses; it continues
// where it stopped when it runs again.
//
// There is one layer, 0. The state time is kept in seconds; its normalised time is that over
// the clip's length and goes on past 1 (the integer part counts the turns of a looping clip;
// a one-shot clip holds its last pose). Changing `controller` restarts in its first state;
// parameters belong to the animator and are kept.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Animator : public Component {
  public:
    const AnimatorController* controller = nullptr;
    // 0 holds the pose; the bones are still written each frame.
    float speed = 1;

    void SetInteger(std::string_view parameter, int value);
    // 0 for a parameter never set.
    int GetInteger(std::string_view parameter) const;

    // Enters `state` at `normalizedTime` (0 is its start; a time that is not finite counts as 0).
    // Without a time, a state already playing continues and another starts from its start.
    // An unknown state or a layer other than 0 is logged and changes nothing.
    void Play(std::string_view state, int layer = 0,
              std::optional<float> normalizedTime = std::nullopt);

    // The current state on a layer (0 only): its name, empty without one, and normalised time.
    std::string_view GetCurrentStateName(int layer = 0) const;
    float GetCurrentStateNormalizedTime(int layer = 0) const;

    // Advances the current state and poses the bones; the AnimationSystem calls it.
    void Evaluate(float deltaTime);

    void Awake() override;
    void OnDestroy() override;

  private:
    const AnimatorController::State* CurrentState() const;
    void Bind();
    void Enter(int stateIndex, float normalizedTime);
    Transform* Bone(size_t trackIndex);

    std::map<std::string, int, std::less<>> integers_;
    const AnimatorController* bound_ = nullptr;
    int stateIndex_ = -1;
    float stateTime_ = 0;  // seconds of the state's clip played since its start, unwrapped
    // Bones of the current clip's tracks, found on first use; an empty Ref is looked up again.
    const AnimationClip* boneClip_ = nullptr;
    std::vector<Ref<GameObject>> bones_;
};
