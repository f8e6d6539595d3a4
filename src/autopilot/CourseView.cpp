#include "autopilot/CourseView.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "autopilot/HandleKey.h"
#include "course/Segment.h"
#include "data/Data.h"
#include "objects/Cannon.h"
#include "objects/Diamond.h"
#include "objects/SpeedUp.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "run/RunTuning.h"
#include "runners/RunnerTables.h"
#include "runners/TransformTrigger.h"

namespace {
// No course piece reaches further along the course from its own position than this.
constexpr float pieceReach = 8;
// Slower than this, a piece counts as standing still.
constexpr float still = 0.1f;
// A cannon's shots cross the whole road at its height.
constexpr float roadEdge = 6;

bool Same(const Bounds& a, const Bounds& b) {
    return Math::Approximately(a.min, b.min) && Math::Approximately(a.max, b.max);
}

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

const CourseView::Track& CourseView::Watch(Object::Handle id, const Bounds& now, float deltaTime) {
    auto [entry, added] = tracks_.try_emplace(HandleKey(id));
    Track& t = entry->second;
    t.seen = true;
    if (added) {
        t.last = t.range = now;
        return t;
    }
    t.range.Encapsulate(now);
    if (deltaTime <= 0) return t;
    const Vector3 velocity = (now.center() - t.last.center()) / deltaTime;
    const bool moving = glm::length(velocity) > still;
    if (moving && glm::length(t.velocity) > still && glm::dot(velocity, t.velocity) < 0) {
        t.turnsBack = true;
    }
    // Turning in place: the box around it changes while its middle stays.
    if (!moving && !Same(now, t.last)) t.turnsBack = true;
    t.velocity = velocity;
    t.last = now;
    return t;
}

void CourseView::Look(const GameObject& container, float fromZ, float toZ, float deltaTime) {
    pieces.clear();
    pickups.clear();
    gates.clear();
    for (auto& [key, track] : tracks_) track.seen = false;
    for (const Transform* child : container.transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeInHierarchy()) continue;
        const float z = child->position().z;
        if (object.GetComponent<Segment>()) {
            if (z + RunTuning::segmentLength < fromZ || z > toZ) continue;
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
                if (owner.layer != GameLayer::Obstacle) continue;
                const Track& t = Watch(collider->handle(), b, deltaTime);
                pieces.push_back({b, t.velocity, t.turnsBack, t.range});
                if (owner.GetComponentInParent<Cannon>()) {
                    Bounds line = b;
                    line.min.x = -roadEdge;
                    line.max.x = roadEdge;
                    pieces.push_back({line, Vector3(0), true, line});
                }
            } else if (const Diamond* diamond = owner.GetComponent<Diamond>()) {
                pickups.push_back({b, static_cast<float>(diamond->value)});
            } else if (owner.GetComponent<SpeedUp>()) {
                pickups.push_back({b, speedUpWorth});
            }
        }
    }
    std::erase_if(tracks_, [](const auto& entry) { return !entry.second.seen; });
    std::sort(gates.begin(), gates.end(),
              [](const Gate& a, const Gate& b) { return a.volume.min.z < b.volume.min.z; });
}
