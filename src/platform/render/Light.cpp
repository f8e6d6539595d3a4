/*
 * Lists each light in its scene's RenderWorld from waking until destruction; the world is looked
 * up again and null-checked when leaving.
 */
#include "Light.h"

#include "RenderWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Vector3 Light::direction() const {
    return transform().forward();
}

void Light::Awake() {
    gameObject().scene().System<RenderWorld>().Add(*this);
}

void Light::OnDestroy() {
    if (auto* world = gameObject().scene().FindSystem<RenderWorld>()) world->Remove(*this);
}
