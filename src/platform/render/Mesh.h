#pragma once
// Triangle geometry, a shared asset registered in Resources by path. Positions are in the
// space of the renderer's object; a skinned mesh also carries, per vertex, up to four bones
// with their weights and, per bone, the bind pose (the inverse of the bone's placement in
// mesh space when the mesh was bound).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct BoneWeight {
    std::array<uint16_t, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

class Mesh {
  public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;         // one per vertex, or none
    std::vector<Vector2> uv;              // one per vertex, or none
    std::vector<uint32_t> indices;        // three per triangle
    std::vector<BoneWeight> boneWeights;  // one per vertex, or none for a rigid mesh
    std::vector<Matrix4x4> bindPoses;     // one per bone of a skinned renderer

    // Empty when the mesh can be drawn as it stands; otherwise what is wrong with it, so a
    // backend can refuse it instead of reading past its arrays.
    std::string Problem() const;
};
