/*
 * Computes skinning matrices by filling the result with the renderer's placement, then overwriting
 * each entry that has both bone and bind pose.
 */
#include "SkinnedMeshRenderer.h"

#include "platform/core/GameObject.h"

std::vector<Matrix4x4> SkinnedMeshRenderer::SkinMatrices() const {
    std::vector<Matrix4x4> result(bones.size(), transform().localToWorldMatrix());
    if (!sharedMesh) return result;
    const size_t count = std::min(bones.size(), sharedMesh->bindPoses.size());
    for (size_t i = 0; i < count; ++i) {
        if (bones[i]) result[i] = bones[i]->localToWorldMatrix() * sharedMesh->bindPoses[i];
    }
    return result;
}
