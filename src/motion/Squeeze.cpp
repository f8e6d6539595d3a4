#include "Squeeze.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {
// Room over the figure's own reach that the sensor keeps, so a piece is seen before it matters.
constexpr float sensorMargin = 0.1f;
// How far a flying body's armature may rise above its rest on a slope.
constexpr float armatureRise = 1;

bool Stands(const Ref<Collider>& piece) {
    return piece && piece->enabled && !piece->isTrigger && piece->gameObject().activeInHierarchy();
}
}  // namespace

void Squeeze::Update() {
    if (armature) armature->localScale = Vector3(1, 1, 1);
    if (folding_) {
        for (size_t i = 0; i < wings.size(); ++i) wings[i]->localRotation = spread_[i];
        folding_ = false;
    }
}

void Squeeze::OnTriggerEnter(Collider& other) {
    pieces_.push_back(Ref<Collider>(&other));
}

void Squeeze::OnTriggerExit(Collider& other) {
    std::erase_if(pieces_, [&](const Ref<Collider>& p) { return p.get() == &other; });
}

void Squeeze::Measure() {
    measured_ = skin->sharedMesh;
    parts_.clear();
    const Mesh& mesh = *measured_;
    std::vector<std::vector<Vector3>> points(skin->bones.size());
    for (size_t v = 0; v < mesh.vertices.size() && v < mesh.boneWeights.size(); ++v) {
        const size_t b = mesh.boneWeights[v].boneIndex[0];
        if (b >= points.size() || b >= mesh.bindPoses.size()) continue;
        const Vector3 p(mesh.bindPoses[b] * Vector4(mesh.vertices[v], 1));
        // Flat shading repeats every corner once per face.
        std::vector<Vector3>& corners = points[b];
        if (std::find(corners.begin(), corners.end(), p) == corners.end()) corners.push_back(p);
    }
    for (size_t b = 0; b < points.size(); ++b) {
        if (!points[b].empty()) parts_.push_back({skin->bones[b], std::move(points[b])});
    }
    const Bounds figure = Figure(true);
    reach_ = std::max(-figure.min.x, figure.max.x) + sensorMargin;
    height_ = figure.max.y + sensorMargin;
    const float half = reach_;
    const float depth = std::max(-figure.min.z, figure.max.z) + lookAhead;
    const float bottom = figure.min.y - sensorMargin, top = figure.max.y + armatureRise;
    if (auto* sensor = GetComponent<BoxCollider>()) {
        sensor->center = Vector3(0, (bottom + top) * 0.5f, 0);
        sensor->size = Vector3(half * 2, top - bottom, depth * 2);
    }
}

Bounds Squeeze::Figure(bool withWings) const {
    const Matrix4x4 toArmature = armature->worldToLocalMatrix();
    Bounds figure{Vector3(0), Vector3(0)};
    bool first = true;
    for (const Part& part : parts_) {
        if (!withWings && std::find(wings.begin(), wings.end(), part.bone) != wings.end()) continue;
        const Matrix4x4 m = toArmature * part.bone->localToWorldMatrix();
        for (const Vector3& corner : part.corners) {
            const Vector3 p(m * Vector4(corner, 1));
            if (first) figure = Bounds{p, p};
            figure.Encapsulate(Bounds{p, p});
            first = false;
        }
    }
    return figure;
}

void Squeeze::LateUpdate() {
    if (!armature || !skin || !skin->sharedMesh || !body) return;
    if (skin->sharedMesh != measured_) Measure();
    std::erase_if(pieces_, [](const Ref<Collider>& p) { return !Stands(p); });
    if (pieces_.empty() || parts_.empty()) return;

    const Vector3 at = armature->position();
    const Bounds reach = body->bounds();
    const float radius = std::max(reach.max.x - at.x, at.x - reach.min.x);
    const auto halfOf = [](const Bounds& figure) { return std::max(-figure.min.x, figure.max.x); };
    // A piece still ahead or already behind leaves the extra room of its distance along the road.
    const auto along = [&](const Bounds& b, const Bounds& figure) {
        const float depth = std::max(-figure.min.z, figure.max.z);
        return std::max({0.0f, b.min.z - (at.z + depth), (at.z - depth) - b.max.z});
    };
    // Beside the collider, the drawn body keeps within the room its side of the piece leaves,
    // but never narrower than the collider: a graze is drawn as deep as it touched.
    const auto roomBeside = [&](const Bounds& figure) {
        float room = halfOf(figure);
        for (const Ref<Collider>& piece : pieces_) {
            const Bounds b = piece->bounds();
            if (b.max.y <= reach.min.y || b.min.y >= reach.max.y) continue;
            float gap;
            if (b.min.x > at.x) {
                gap = b.min.x - at.x;
            } else if (b.max.x < at.x) {
                gap = at.x - b.max.x;
            } else {
                continue;  // in the runner's path: a hit, not a pass
            }
            room = std::min(room, std::max(gap + along(b, figure), radius));
        }
        return room;
    };

    // Most passes leave the body room: the pose is worked out only when a piece comes within
    // the body's reach at rest (with the sensor's margin for the animation).
    const bool closesIn = std::any_of(pieces_.begin(), pieces_.end(), [&](const Ref<Collider>& p) {
        const Bounds b = p->bounds();
        if (b.max.y > reach.min.y && b.min.y < reach.max.y)
            return b.max.x > at.x - reach_ && b.min.x < at.x + reach_;
        return lowers && b.min.y >= reach.max.y && b.min.y - at.y < height_ &&
               b.max.x > at.x - reach_ && b.min.x < at.x + reach_;
    });
    if (!closesIn) return;

    Bounds figure = Figure(true);
    float room = roomBeside(figure);
    if (wings[0] && wings[1] && room < halfOf(figure)) {
        // Wings fold back first, as far as the room asks, before the body narrows.
        const float spread = halfOf(figure), folded = halfOf(Figure(false));
        const float fold =
            spread > folded ? std::clamp((spread - room) / (spread - folded), 0.0f, 1.0f) : 1;
        for (size_t i = 0; i < wings.size(); ++i) {
            spread_[i] = wings[i]->localRotation;
            const float turn = (i == 0 ? foldAngle : -foldAngle) * fold;
            wings[i]->localRotation = Math::Euler(0, turn, 0) * spread_[i];
        }
        folding_ = true;
        figure = Figure(true);
        room = roomBeside(figure);
    }
    const float half = halfOf(figure);
    const float width = std::min(1.0f, room / half);
    float height = 1;
    if (lowers && figure.max.y > 0) {
        const float drawnHalf = half * width;
        for (const Ref<Collider>& piece : pieces_) {
            const Bounds b = piece->bounds();
            if (b.min.y < reach.max.y || b.min.x >= at.x + drawnHalf || b.max.x <= at.x - drawnHalf)
                continue;
            height =
                std::min(height, std::max(b.min.y - at.y + along(b, figure), reach.max.y - at.y) /
                                     figure.max.y);
        }
    }
    armature->localScale = Vector3(width, height, 1);
}
