/*
 * Evaluates the listed animators that are active and enabled, in list order. The list holds each
 * pointer once and owns none, so an animator has to be removed before it dies.
 */
#include "AnimationSystem.h"

#include <algorithm>

#include "Animator.h"

void AnimationSystem::OnAnimate(float deltaTime) {
    for (Animator* animator : animators_) {
        if (animator->isActiveAndEnabled()) animator->Evaluate(deltaTime);
    }
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase(animators_, &animator);
}
