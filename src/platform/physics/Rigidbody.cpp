/*
 * Ties a body to its scene's physics world from waking to destruction; `world_` guards both ends.
 */
#include "Rigidbody.h"

#include "PhysicsWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void Rigidbody::Awake() {
    if (!world_) gameObject().scene().System<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Unregister(*this);
}
