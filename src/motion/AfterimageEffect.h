#pragma once
// Leaves a trail of frozen copies of its object's body while `time` runs: every 0.05 s (at most
// once a frame) it copies the template "Effects/<object name>Afterimage" at its own placement,
// gives it the body's current mesh and colour and copies the pose of its "Armature" onto the
// copy's. The copies fade by themselves (Afterimage).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameObject;
class SkinnedMeshRenderer;

class AfterimageEffect final : public Component {
  public:
    float time = 0;

    void Start() override;
    void Update() override;

    // Copies the local pose of the tree under `self` onto the tree under `target`, children
    // paired by index; a child without a partner is left as it is.
    static void ApplyTransform(GameObject& target, GameObject& self);

  private:
    void MakeCopy();

    // A weak reference: the body below a runner may be rebuilt apart from this component.
    Ref<SkinnedMeshRenderer> bodyMesh;
    float spawnTime = 0;
};
