/*
 * Runs two countdowns, one for the whole trail and one for the gap to the next copy. Each copy
 * takes its placement, mesh, colour and pose once, when it is made, and doesn't follow the body
 * afterwards.
 */
#include "AfterimageEffect.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

constexpr float spawnInterval = 0.05f;

GameObject& Armature(const GameObject& object) {
    Transform* armature = object.transform().Find("Armature");
    if (!armature) Log::Fatal(object.name + " has no \"Armature\" to copy a pose with");
    return armature->gameObject();
}

}  // namespace

void AfterimageEffect::Start() {
    bodyMesh = GetComponentInChildren<SkinnedMeshRenderer>();
}

void AfterimageEffect::Update() {
    if (time <= 0) return;
    time -= Time::deltaTime;
    // Starts at 0, so the first frame of the first trail makes a copy at once.
    spawnTime -= Time::deltaTime;
    if (spawnTime > 0) return;
    // The overshoot is dropped, so a long frame never makes two copies.
    spawnTime = spawnInterval;
    MakeCopy();
}

void AfterimageEffect::MakeCopy() {
    if (!bodyMesh) Log::Fatal("AfterimageEffect on " + gameObject().name + " has no body mesh");
    // The template is found by the object's name, so renaming the object needs a matching
    // template.
    GameObject& copy = Instantiate("Effects/" + gameObject().name + "Afterimage");
    copy.transform().SetPosition(transform().position());
    copy.transform().SetRotation(transform().rotation());
    copy.transform().localScale = transform().localScale;

    auto* copyMesh = copy.GetComponentInChildren<SkinnedMeshRenderer>();
    if (!copyMesh) Log::Fatal("the afterimage of " + gameObject().name + " has no skinned mesh");
    copyMesh->sharedMesh = bodyMesh->sharedMesh;
    copyMesh->material().color = bodyMesh->material().color;

    // Poses are matched from the armature down, leaving the rest of both objects alone.
    ApplyTransform(Armature(copy), Armature(gameObject()));
}

void AfterimageEffect::ApplyTransform(GameObject& target, GameObject& self) {
    Transform& to = target.transform();
    const Transform& from = self.transform();
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    // The copy's tree is expected to match the body's; where it has fewer children, the body's
    // extra bones have nothing to go to.
    const int pairs = std::min(to.childCount(), from.childCount());
    // Pairing is by position, not by name: with 3 children against 5, the first 3 are copied and
    // bones in a different order would get each other's pose.
    for (int i = 0; i < pairs; ++i) {
        ApplyTransform(to.GetChild(i)->gameObject(), from.GetChild(i)->gameObject());
    }
}
