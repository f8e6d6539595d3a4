/*
 * Works through the owning GameObject, so owner_ must already be set, as GameObject::Attach does,
 * before these calls.
 */
#include "Component.h"

#include "GameObject.h"
#include "Scene.h"

bool Component::isActiveAndEnabled() const {
    return enabled && owner_->activeInHierarchy();
}

void Component::StartSequence(Sequence sequence) {
    owner_->scene().Start(std::move(sequence), *this);
}

void Component::StopAllSequences() {
    owner_->scene().StopSequencesOf(*this);
}
