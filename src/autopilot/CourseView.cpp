#include "autopilot/CourseView.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "course/Segment.h"
#include "data/Data.h"
#include "objects/CourseLayer.h"
#include "objects/Diamond.h"
#include "objects/SpeedUp.h"
#include "objects/SwingTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "runners/TransformTrigger.h"

namespace {
// No course piece reaches further along the course from its own position than this.
constexpr float pieceReach = 8;
constexpr float segmentLength = 60;

// The shape a gate figure shows: its model is the character's model in that shape.
int32_t FigureShape(const GameObject& figure) {
    const std::string& path = figure.templatePath();
    if (!path.starts_with("Models/")) return -1;
    int32_t best = -1;
    size_t bestLength = 0;
    for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
        const std::string_view name = Data::TransformNames[t];
        if (path.ends_with(name) && name.size() > bestLength) {
            best = static_cast<int32_t>(t);
            bestLength = name.size();
        }
    }
    return best;
}

void LookAtGate(const TransformTrigger& trigger, std::vector<CourseView::Gate>& gates) {
    const GameObject& gate = trigger.gameObject();
    const Collider* volume = gate.GetComponent<Collider>();
    if (!volume || !volume->enabled) return;
    CourseView::Gate seen;
    seen.id = trigger.handle();
    seen.volume = volume->bounds();
    int figures = 0;
    for (const Transform* child : gate.transform().children()) {
        const int32_t shape = FigureShape(child->gameObject());
        if (shape < 0) continue;
        seen.offers[child->position().x >= 0 ? 1 : 0] = shape;
        ++figures;
    }
    if (figures == 2) gates.push_back(seen);
}
}  // namespace

void CourseView::Look(const GameObject& container, float fromZ, float toZ) {
    pieces.clear();
    pickups.clear();
    gates.clear();
    swings.clear();
    for (const Transform* child : container.transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeInHierarchy()) continue;
        const float z = child->position().z;
        if (object.GetComponent<Segment>()) {
            if (z + segmentLength < fromZ || z > toZ) continue;
            if (const TransformTrigger* gate = object.GetComponentInChildren<TransformTrigger>()) {
                LookAtGate(*gate, gates);
            }
            continue;
        }
        if (z + pieceReach < fromZ || z - pieceReach > toZ) continue;
        for (const Collider* collider : object.GetComponentsInChildren<Collider>()) {
            if (!collider->enabled) continue;
            const GameObject& owner = collider->gameObject();
            const Bounds b = collider->bounds();
            if (b.max.z < fromZ || b.min.z > toZ) continue;
            if (!collider->isTrigger) {
                if (owner.layer == CourseLayer::Obstacle) pieces.push_back(b);
            } else if (const Diamond* diamond = owner.GetComponent<Diamond>()) {
                pickups.push_back({b, static_cast<float>(diamond->value), false});
            } else if (owner.GetComponent<SpeedUp>()) {
                pickups.push_back({b, speedUpWorth, true});
            } else if (owner.GetComponent<SwingTrigger>()) {
                swings.push_back(b);
            }
        }
    }
    std::sort(gates.begin(), gates.end(),
              [](const Gate& a, const Gate& b) { return a.volume.min.z < b.volume.min.z; });
}
