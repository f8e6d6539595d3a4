/*
 * Checks a mesh's arrays against each other and returns the first mismatch found, or an empty
 * string.
 */
#include "Mesh.h"

std::string Mesh::Problem() const {
    const size_t count = vertices.size();
    if (!normals.empty() && normals.size() != count) return "normals do not match the vertices";
    if (!uv.empty() && uv.size() != count) return "uvs do not match the vertices";
    if (indices.size() % 3 != 0) return "indices are not whole triangles";
    for (uint32_t index : indices) {
        // With 4 vertices the highest valid index is 3; a mesh without vertices passes only
        // without indices.
        if (index >= count) return "an index is past the last vertex";
    }
    if (!boneWeights.empty()) {
        if (boneWeights.size() != count) return "bone weights do not match the vertices";
        for (const BoneWeight& w : boneWeights) {
            for (size_t i = 0; i < w.boneIndex.size(); ++i) {
                // Zero weights are skipped, so unused slots may hold any bone index.
                if (w.weight[i] != 0 && w.boneIndex[i] >= bindPoses.size())
                    return "a bone weight names a bone without a bind pose";
            }
        }
    }
    return {};
}
