#pragma once
// Runs the scene's animators in the animation phase, in the order they woke. Animators join
// when they wake and leave when destroyed.
#include <vector>

#include "platform/core/Scene.h"

class Animator;

class AnimationSystem : public SceneSystem {
  public:
    static constexpr SystemOrder order = SystemOrder::Animation;

    explicit AnimationSystem(Scene&) {}

    void OnAnimate(float deltaTime) override;

    const std::vector<Animator*>& animators() const { return animators_; }
    void Add(Animator& animator);
    void Remove(Animator& animator);

  private:
    std::vector<Animator*> animators_;
};
