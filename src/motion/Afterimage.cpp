/*
 * Lowers the material's alpha in step with the time left, then destroys the object.
 */
#include "Afterimage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {
constexpr float fadeTime = 0.25f;
}  // namespace

void Afterimage::Start() {
    copyMesh = GetComponentInChildren<SkinnedMeshRenderer>();
    if (!copyMesh) Log::Fatal("the afterimage " + gameObject().name + " has no skinned mesh");
    time = fadeTime;
}

void Afterimage::Update() {
    if (time <= 0) return;
    time -= Time::deltaTime;
    Color& color = copyMesh->material().color;
    // Falls in a straight line from 1: with 0.15 s left the alpha is 0.6.
    color.a = time / fadeTime;
    if (time <= 0) Destroy(gameObject());
}
