/*
 * Builds one mesh out of convex solids. Each solid method works out its corners in local
 * coordinates and hands them to Face with a point inside the solid, so a corner list must go round
 * its face but may do so either way. Face applies the current placement and bone, and appends to
 * the mesh that all calls share. Place therefore comes before the solids it should affect, and
 * Finish copies out what has gathered so far.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Replaces the earlier placement instead of combining with it, and a call that omits the bone goes
// back to unskinned. Vertices already appended keep their position and weight.
MeshBuilder& MeshBuilder::Place(const Matrix4x4& placement, int bone) {
    placement_ = placement;
    bone_ = bone;
    return *this;
}

void MeshBuilder::Face(std::initializer_list<Vector3> corners, const Vector3& inside) {
    std::vector<Vector3> c(corners);
    Vector3 centre(0);
    for (const Vector3& p : c) centre += p;
    centre /= static_cast<float>(c.size());
    // The first three corners must not lie on one line, or the cross product is zero and has no
    // direction. Further corners are taken to share their plane.
    Vector3 normal = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
    // Box lists its back face as 0, 1, 2, 3, whose cross product points to +z, into the box; the
    // test is negative, so the order is reversed and the normal negated to match.
    if (glm::dot(normal, centre - inside) < 0) {
        std::reverse(c.begin(), c.end());
        normal = -normal;
    }
    // The inverse transpose keeps the normal perpendicular to the face under uneven scaling; the
    // placement must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement_)));
    const Vector3 worldNormal = glm::normalize(normalMatrix * normal);
    const auto first = static_cast<uint32_t>(mesh_.vertices.size());
    for (const Vector3& p : c) {
        mesh_.vertices.push_back(Vector3(placement_ * Vector4(p, 1)));
        mesh_.normals.push_back(worldNormal);
        BoneWeight w;
        if (bone_ >= 0) {
            w.boneIndex[0] = static_cast<uint16_t>(bone_);
            w.weight[0] = 1;
        }
        // Added for unskinned vertices too, so that weights and vertices keep matching indices
        // when both kinds of solid are mixed.
        mesh_.boneWeights.push_back(w);
    }
    // Four corners whose first vertex is 8 give the triangles 8, 9, 10 and 8, 10, 11.
    for (uint32_t i = 1; i + 1 < c.size(); ++i) {
        mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
    }
}

MeshBuilder& MeshBuilder::Box(const Vector3& centre, const Vector3& size,
                              const Quaternion& rotation) {
    const Vector3 h = size * 0.5f;
    auto at = [&](float x, float y, float z) { return centre + rotation * Vector3(x, y, z); };
    // Corners 0 to 3 go round the back and 4 to 7 round the front in the same order, so i + 4 lies
    // straight across from i.
    const Vector3 p[8] = {at(-h.x, -h.y, -h.z), at(h.x, -h.y, -h.z), at(h.x, h.y, -h.z),
                          at(-h.x, h.y, -h.z),  at(-h.x, -h.y, h.z), at(h.x, -h.y, h.z),
                          at(h.x, h.y, h.z),    at(-h.x, h.y, h.z)};
    Face({p[0], p[1], p[2], p[3]}, centre);  // back (-z)
    Face({p[4], p[5], p[6], p[7]}, centre);  // front (+z)
    Face({p[0], p[3], p[7], p[4]}, centre);  // left (-x)
    Face({p[1], p[2], p[6], p[5]}, centre);  // right (+x)
    Face({p[0], p[1], p[5], p[4]}, centre);  // bottom
    Face({p[3], p[2], p[6], p[7]}, centre);  // top
    return *this;
}

MeshBuilder& MeshBuilder::Wedge(const Vector3& baseCentre, float width, float length,
                                float height) {
    const float x = width * 0.5f, z = length * 0.5f;
    const Vector3 b = baseCentre;
    const Vector3 lowL = b + Vector3(-x, 0, -z), lowR = b + Vector3(x, 0, -z);
    const Vector3 farL = b + Vector3(-x, 0, z), farR = b + Vector3(x, 0, z);
    const Vector3 topL = b + Vector3(-x, height, z), topR = b + Vector3(x, height, z);
    // The centroid of the triangular side profile: for length 6 and height 1.2 it is 0.4 up and 1
    // along +z from the base centre.
    const Vector3 inside = b + Vector3(0, height / 3, z / 3);
    Face({lowL, lowR, farR, farL}, inside);
    Face({lowL, lowR, topR, topL}, inside);
    Face({farL, farR, topR, topL}, inside);
    Face({lowL, farL, topL}, inside);
    Face({lowR, farR, topR}, inside);
    return *this;
}

MeshBuilder& MeshBuilder::Pyramid(const Vector3& baseCentre, float side, float height) {
    const float s = side * 0.5f;
    const Vector3 b = baseCentre;
    const Vector3 c[4] = {b + Vector3(-s, 0, -s), b + Vector3(s, 0, -s), b + Vector3(s, 0, s),
                          b + Vector3(-s, 0, s)};
    const Vector3 apex = b + Vector3(0, height, 0);
    const Vector3 inside = b + Vector3(0, height / 4, 0);
    Face({c[0], c[1], c[2], c[3]}, inside);
    for (int i = 0; i < 4; ++i) Face({c[i], c[(i + 1) % 4], apex}, inside);
    return *this;
}

MeshBuilder& MeshBuilder::Prism(const Vector3& baseCentre, float radius, float height, int sides) {
    std::vector<Vector3> low, high;
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        const Vector3 p = baseCentre + Vector3(radius * std::sin(a), 0, radius * std::cos(a));
        low.push_back(p);
        high.push_back(p + Vector3(0, height, 0));
    }
    const Vector3 inside = baseCentre + Vector3(0, height / 2, 0);
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        Face({low[i], low[j], high[j], high[i]}, inside);
    }
    // Each cap is a fan from corner 0 of sides - 2 triangles, four for a hexagon.
    for (int i = 1; i + 1 < sides; ++i) {
        Face({low[0], low[i], low[i + 1]}, inside);
        Face({high[0], high[i], high[i + 1]}, inside);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Ball(const Vector3& centre, const Vector3& radii) {
    constexpr int Around = 8, Rings = 6;
    const auto at = [&](int ring, int step) {
        const float polar = 3.14159265f * static_cast<float>(ring) / Rings;
        const float turn = 6.2831853f * static_cast<float>(step) / Around;
        return centre + radii * Vector3(std::sin(polar) * std::sin(turn), std::cos(polar),
                                        std::sin(polar) * std::cos(turn));
    };
    for (int ring = 0; ring < Rings; ++ring) {
        for (int step = 0; step < Around; ++step) {
            const Vector3 a = at(ring, step), b = at(ring, step + 1);
            const Vector3 c = at(ring + 1, step + 1), d = at(ring + 1, step);
            // At a pole two corners of the quad coincide, so a triangle is made. The first ring
            // drops b, which equals a: starting with both would leave Face without a normal. The
            // last ring drops c, which meets d.
            if (ring == 0) {
                Face({a, c, d}, centre);
            } else if (ring == Rings - 1) {
                Face({a, b, d}, centre);
            } else {
                Face({a, b, c, d}, centre);
            }
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Gem(const Vector3& centre, float radius, float height) {
    const float h = height * 0.5f;
    const Vector3 ring[4] = {centre + Vector3(radius, 0, 0), centre + Vector3(0, 0, radius),
                             centre + Vector3(-radius, 0, 0), centre + Vector3(0, 0, -radius)};
    const Vector3 top = centre + Vector3(0, h, 0), bottom = centre - Vector3(0, h, 0);
    for (int i = 0; i < 4; ++i) {
        Face({ring[i], ring[(i + 1) % 4], top}, centre);
        Face({ring[i], ring[(i + 1) % 4], bottom}, centre);
    }
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Finish(std::string name,
                                          std::vector<Matrix4x4> bindPoses) const {
    auto mesh = std::make_shared<Mesh>(mesh_);
    mesh->name = std::move(name);
    mesh->bindPoses = std::move(bindPoses);
    // Without bind poses the weights have no bones to refer to, so they are dropped even if Place
    // set a bone.
    if (mesh->bindPoses.empty()) mesh->boneWeights.clear();
    return mesh;
}
