/*
 * Gives a renderer its own material on demand and keeps it listed in the RenderWorld while it
 * lives.
 */
#include "Renderer.h"

#include "RenderWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Material& Renderer::material() {
    if (instance_ && !sharedMaterials.empty() && sharedMaterials[0] == instance_.get())
        return *instance_;
    // A renderer without materials still gets one to tint rather than failing its caller.
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    // The copy is finished before the assignment frees the previous instance. An empty slot gets a
    // default material instead.
    instance_ = sharedMaterials[0] ? std::make_unique<Material>(*sharedMaterials[0])
                                   : std::make_unique<Material>();
    // The slot only borrows the pointer; instance_ stays the owner.
    sharedMaterials[0] = instance_.get();
    return *instance_;
}

void Renderer::Awake() {
    gameObject().scene().System<RenderWorld>().Add(*this);
}

void Renderer::OnDestroy() {
    if (auto* world = gameObject().scene().FindSystem<RenderWorld>()) world->Remove(*this);
}
