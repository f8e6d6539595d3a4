/*
 * Turns the objects under a course container into flat lists of pieces, pickups and gates within a
 * stretch of z. Look is the way in: it first has Survey list the gates and colliders below each
 * child, but only when the container or its tree version has changed. It then reads active state
 * and bounds afresh from that list. Watch remembers each obstacle between looks, which is where
 * velocities and swept ranges come from.
 */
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
        // The longest matching name wins, so a name that is merely the tail of another cannot be
        // picked in its place, whatever their order in the table.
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
        // Slot 1 is the side at x = 0 and above, slot 0 the side below it.
        seen.offers[child->position().x >= 0 ? 1 : 0] = shape;
        ++figures;
    }
    // A gate is reported only with exactly two recognised figures, as otherwise an offer would be
    // unset or ambiguous.
    if (figures == 2) gates.push_back(seen);
}
}  // namespace

// Measures an obstacle against its last look. A centre going from z 10 to 10.5 in 0.1 seconds has
// velocity 5; if it is back at 10 after another 0.1, the velocity is -5, the dot product is -25
// and turnsBack is set. That mark then stays for as long as the track lives.
const CourseView::Track& CourseView::Watch(Object::Handle id, const Bounds& now, float deltaTime) {
    auto [entry, added] = tracks_.try_emplace(HandleKey(id));
    Track& t = entry->second;
    t.seen = true;
    if (added) {
        t.last = t.range = now;
        return t;
    }
    t.range.Encapsulate(now);
    // With no time passed there is no velocity to divide out; the last box is kept, so the next
    // timed look measures from it.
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

// Rebuilds the lists, copying the entries of children whose tree version is unchanged and
// searching only the others. The old lists are of use only for the same container, since each
// child's first and last index into them.
void CourseView::Survey(const GameObject& container) {
    std::vector<Child> before;
    std::vector<const TransformTrigger*> gatesBefore;
    std::vector<PieceCollider> collidersBefore;
    if (container.handle() == surveyed_) {
        before.swap(children_);
        gatesBefore.swap(gatesBelow_);
        collidersBefore.swap(collidersBelow_);
    }
    surveyed_ = container.handle();
    surveyedVersion_ = container.transform().treeVersion();
    children_.clear();
    gatesBelow_.clear();
    collidersBelow_.clear();
    // Children keep their order: the one last seen is looked for from after the one before.
    size_t next = 0;
    for (const Transform* child : container.transform().children()) {
        // With A, B, C before and A, C, D now, A matches at 0, C is found at 2 past the removed B,
        // and D runs off the end and is surveyed. A child that fails to match leaves `next` alone,
        // so those after it can still be found.
        size_t j = next;
        while (j < before.size() && before[j].transform != child) ++j;
        if (j == before.size() || before[j].version != child->treeVersion()) {
            SurveyChild(container, *child);
            continue;
        }
        next = j + 1;
        const Child& old = before[j];
        if (old.segment) {
            const size_t first = gatesBelow_.size();
            gatesBelow_.insert(gatesBelow_.end(), gatesBefore.begin() + old.first,
                               gatesBefore.begin() + old.last);
            // The range is counted anew in the new list: entries 4 to 6 of the old one, appended
            // when the new one holds 2, become 2 to 4.
            children_.push_back({child, old.version, true, first, gatesBelow_.size()});
        } else {
            const size_t first = collidersBelow_.size();
            collidersBelow_.insert(collidersBelow_.end(), collidersBefore.begin() + old.first,
                                   collidersBefore.begin() + old.last);
            children_.push_back({child, old.version, false, first, collidersBelow_.size()});
        }
    }
}

void CourseView::SurveyChild(const GameObject& container, const Transform& child) {
    const GameObject& object = child.gameObject();
    if (object.GetComponent<Segment>()) {
        const size_t first = gatesBelow_.size();
        // Inactive gates are listed too, because Look tests for activity on every call.
        for (const TransformTrigger* gate :
             object.GetComponentsInChildren<TransformTrigger>(true)) {
            gatesBelow_.push_back(gate);
        }
        children_.push_back({&child, child.treeVersion(), true, first, gatesBelow_.size()});
        return;
    }
    const size_t first = collidersBelow_.size();
    for (const Collider* collider : object.GetComponentsInChildren<Collider>(true)) {
        const GameObject& owner = collider->gameObject();
        bool cannon = false;
        // The climb stops short of the container; a cannon there or higher up is found by Look
        // instead.
        for (const Transform* t = &owner.transform(); t != &container.transform() && !cannon;
             t = t->parent()) {
            cannon = t->gameObject().GetComponent<Cannon>() != nullptr;
        }
        collidersBelow_.push_back({collider, owner.GetComponent<Diamond>(),
                                   owner.GetComponent<SpeedUp>() != nullptr, cannon});
    }
    children_.push_back({&child, child.treeVersion(), false, first, collidersBelow_.size()});
}

void CourseView::Look(const GameObject& container, float fromZ, float toZ, float deltaTime) {
    pieces.clear();
    pickups.clear();
    gates.clear();
    for (auto& [key, track] : tracks_) track.seen = false;
    // The survey holds plain pointers into the tree, so it must be renewed before they are
    // followed if the tree has changed.
    if (!(container.handle() == surveyed_) ||
        container.transform().treeVersion() != surveyedVersion_) {
        Survey(container);
    }
    // The container and what is above it are no part of the survey.
    const bool underCannon = container.GetComponentInParent<Cannon>() != nullptr;
    // Every child's position goes through the container's placement: work it out once.
    const Matrix4x4 placement = container.transform().localToWorldMatrix();
    for (const Child& child : children_) {
        const GameObject& object = child.transform->gameObject();
        if (!object.activeInHierarchy()) continue;
        const float z = Vector3(placement * Vector4(child.transform->localPosition, 1)).z;
        if (child.segment) {
            // A segment stretches forward from its position, so it counts until its far end has
            // passed fromZ.
            if (z + RunTuning::segmentLength < fromZ || z > toZ) continue;
            // The first gate below that is active now, as a search of the children finds it.
            for (size_t i = child.first; i < child.last; ++i) {
                if (gatesBelow_[i]->gameObject().activeInHierarchy()) {
                    LookAtGate(*gatesBelow_[i], gates);
                    break;
                }
            }
            continue;
        }
        // A cheap test before any collider is read: with fromZ at 98, a piece at z 91 may reach 99
        // and is looked at, while one at 89 reaches 97 at most and is skipped.
        if (z + pieceReach < fromZ || z - pieceReach > toZ) continue;
        for (size_t i = child.first; i < child.last; ++i) {
            const Collider* collider = collidersBelow_[i].collider;
            const GameObject& owner = collider->gameObject();
            if (!owner.activeInHierarchy() || !collider->enabled) continue;
            const Bounds b = collider->bounds();
            if (b.max.z < fromZ || b.min.z > toZ) continue;
            if (!collider->isTrigger) {
                if (owner.layer != GameLayer::Obstacle) continue;
                const Track& t = Watch(collider->handle(), b, deltaTime);
                pieces.push_back({b, t.velocity, t.turnsBack, t.range});
                // The cannon's own box stays in the list, and a second one with the same height
                // and depth spans x from -6 to 6. It is marked as turning back with zero velocity,
                // and its range is the whole line.
                if (collidersBelow_[i].cannon || underCannon) {
                    Bounds line = b;
                    line.min.x = -roadEdge;
                    line.max.x = roadEdge;
                    pieces.push_back({line, Vector3(0), true, line});
                }
            } else if (const Diamond* diamond = collidersBelow_[i].diamond) {
                pickups.push_back({b, static_cast<float>(diamond->value)});
            } else if (collidersBelow_[i].speedUp) {
                pickups.push_back({b, speedUpWorth});
            }
        }
    }
    // Obstacles not met in this look lose their track, so one that comes back into the stretch
    // starts again without its old range or velocity.
    std::erase_if(tracks_, [](const auto& entry) { return !entry.second.seen; });
    // Children need not come in course order, so the gates are sorted by their near edge, the
    // lowest z first.
    std::sort(gates.begin(), gates.end(),
              [](const Gate& a, const Gate& b) { return a.volume.min.z < b.volume.min.z; });
}
