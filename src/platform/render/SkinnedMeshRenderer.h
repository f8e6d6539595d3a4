#pragma once
// A mesh deformed by a skeleton: bones are scene objects (under the model's "Armature") that
// the animator poses; bones[i] pairs with sharedMesh->bindPoses[i] and with bone index i of
// the vertex weights. The mesh may be swapped at run time (a new body shape); the bones stay.
#include <vector>

#include "Mesh.h"
#include "Renderer.h"

class Transform;

class SkinnedMeshRenderer : public Renderer {
  public:
    Mesh* sharedMesh = nullptr;
    // Bones belong to the same object tree as the renderer and go with it.
    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;

    // World placement of each bone times its bind pose: what takes a mesh-space vertex to the
    // world. A missing bone or bind pose gives the renderer's own placement, so a mismatched
    // mesh still draws, rigidly, instead of reading past an array.
    std::vector<Matrix4x4> SkinMatrices() const;
};
