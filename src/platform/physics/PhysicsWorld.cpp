#include "PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "Collider.h"
#include "Collision.h"
#include "Rigidbody.h"
#include "internal/ColliderPlacement.h"
#include "internal/ColliderShape.h"
#include "internal/RestingIndex.h"
#include "internal/ZSweep.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

// Overlaps shallower than this are left alone: rounding alone makes some.
constexpr float kSlop = 1e-4f;
// Passes over the scenery per sub-step; each lifts the body out of its deepest overlap.
constexpr int kPushesPerStep = 4;
// Bounds the work of a huge step; beyond it a body may pass through thin scenery.
constexpr int kMaxSubSteps = 1024;
// A fixed volume that has stood still this many steps goes into the index of those at rest.
constexpr uint32_t kRestAfter = 8;

// The stretch of z that the moving volumes take up: scenery outside it meets none of them.
struct Span {
    float from = std::numeric_limits<float>::infinity();
    float to = -std::numeric_limits<float>::infinity();
    void Take(const Bounds& b) {
        from = std::min(from, b.min.z);
        to = std::max(to, b.max.z);
    }
    bool Misses(const Bounds& b) const { return b.max.z < from || b.min.z > to; }
};

bool IsLive(const Collider* collider) {
    return collider && collider->isActiveAndEnabled();
}

template <class Call>
void SendTo(GameObject& object, const Collider* a, const Collider* b, Call call) {
    // Handlers may add components or switch things off: walk a copy and check before each call.
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        if (!IsLive(a) || !IsLive(b)) return;
        Component* component = target.get();
        if (component && component->isActiveAndEnabled()) call(*component);
    }
}

// The first collider's object hears of the second, then the other way round; a side that a
// handler destroys or switches off ends the report.
template <class Call>
void SendToBoth(const Ref<Collider>& first, const Ref<Collider>& second, Call call) {
    Collider* a = first.get();
    Collider* b = second.get();
    if (!IsLive(a) || !IsLive(b)) return;
    SendTo(a->gameObject(), a, b, [&](Component& c) { call(c, *b); });
    SendTo(b->gameObject(), a, b, [&](Component& c) { call(c, *a); });
}

}  // namespace

struct PhysicsWorld::Work {
    struct Body {
        Rigidbody* rigidbody;
        Vector3 moved;  // by this step's velocity
        bool dynamic;
    };
    struct Volume {
        Collider* collider;
        uint64_t serial;
        int body;  // index into bodies; -1 for scenery
        int layer;
        bool trigger;
        ColliderShape shape;
        Bounds bounds;
    };
    std::vector<Body> bodies;
    std::vector<Volume> volumes;              // by serial
    std::vector<uint32_t> volumesOfBody;      // grouped by body
    std::vector<uint32_t> firstVolumeOfBody;  // bodies + 1 offsets into it
    ZSweep sweep;                             // the push-out's
    ZSweep contactSweep;  // the contacts', whose order each collider keeps for the next step
    std::vector<std::pair<uint32_t, uint32_t>> candidates;
    std::vector<std::pair<Bounds, uint32_t>> swept;  // dynamic bodies' boxes over the step
    // While one body is pushed out: its solid volumes, each with the scenery its layer meets.
    std::vector<uint32_t> solid;
    std::vector<ColliderShape> met;
    std::vector<size_t> firstMet;  // solid + 1 offsets into met
    std::vector<Pair> contacts;
    RestingIndex resting;
    // The step's volumes not at rest, and of those the moving ones (triggers and dynamic).
    std::vector<uint32_t> awake, moving;

    bool Dynamic(const Volume& v) const { return v.body >= 0 && bodies[v.body].dynamic; }
};

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : work_(std::make_unique<Work>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Register(Collider& collider) {
    collider.world_ = this;
    collider.slot_ = colliders_.size();
    collider.serial_ = nextSerial_++;
    colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Wake(collider);
    colliders_[collider.slot_] = nullptr;
    colliderGaps_ = true;
    collider.world_ = nullptr;
}

void PhysicsWorld::Wake(Collider& collider) {
    Collider::Placement& placed = *collider.placement_;
    if (!placed.resting) return;
    work_->resting.Remove(&collider, placed.restingBox);
    placed.resting = false;
}

void PhysicsWorld::Register(Rigidbody& body) {
    body.world_ = this;
    body.slot_ = bodies_.size();
    bodies_.push_back(&body);
    BodiesChanged(body.gameObject());
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    bodies_[body.slot_] = nullptr;
    bodyGaps_ = true;
    body.world_ = nullptr;
    BodiesChanged(body.gameObject());
}

void PhysicsWorld::BodiesChanged(GameObject& object) {
    for (Collider* collider : object.GetComponentsInChildren<Collider>(true)) {
        collider->placement_->bodyKnown = false;
    }
}

static void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) Log::Fatal("there is no layer " + std::to_string(layer));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    if (ignore) {
        ignored_[layerA] |= 1u << layerB;
        ignored_[layerB] |= 1u << layerA;
    } else {
        ignored_[layerA] &= ~(1u << layerB);
        ignored_[layerB] &= ~(1u << layerA);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return !LayersTouch(layerA, layerB);
}

// Bit 32 stands for every layer out of range, which touches everything (see LayersTouch).
uint64_t PhysicsWorld::LayerBit(int layer) {
    return layer < 0 || layer > 31 ? uint64_t{1} << 32 : uint64_t{1} << layer;
}

uint64_t PhysicsWorld::TouchedBy(int layer) const {
    if (layer < 0 || layer > 31) return ~uint64_t{0};
    return uint64_t{1} << 32 | static_cast<uint32_t>(~ignored_[layer]);
}

bool PhysicsWorld::LayersTouch(int layerA, int layerB) const {
    // No one can have set a matrix entry for a layer out of range: it touches everything.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return ((ignored_[layerA] >> layerB) & 1u) == 0;
}

void PhysicsWorld::OnPhysics(float deltaTime) {
    MoveBodies(deltaTime);
    PlaceColliders();
    PushOutOfScenery();
    FindContacts();
    Report();
}

template <class T>
void PhysicsWorld::CloseGaps(std::vector<T*>& items, bool& gaps) {
    if (!gaps) return;
    gaps = false;
    std::erase(items, nullptr);
    for (size_t i = 0; i < items.size(); ++i) items[i]->slot_ = i;
}

void PhysicsWorld::MoveBodies(float deltaTime) {
    CloseGaps(bodies_, bodyGaps_);
    Work& w = *work_;
    w.bodies.clear();
    for (Rigidbody* rigidbody : bodies_) {
        Vector3 force = rigidbody->force_;
        rigidbody->force_ = Vector3(0);
        rigidbody->stepIndex_ = -1;
        GameObject& object = rigidbody->gameObject();
        if (!object.activeInHierarchy()) continue;
        Work::Body body{rigidbody, Vector3(0), !rigidbody->isKinematic};
        if (body.dynamic) {
            Vector3 acceleration = rigidbody->useGravity ? gravity : Vector3(0);
            if (rigidbody->mass > 0) acceleration += force / rigidbody->mass;
            rigidbody->velocity += acceleration * deltaTime;
            Transform& t = rigidbody->transform();
            float spin = glm::length(rigidbody->angularVelocity);
            if (spin > 0) {
                Quaternion turn =
                    glm::angleAxis(spin * deltaTime, rigidbody->angularVelocity / spin);
                t.SetRotation(glm::normalize(turn * t.rotation()));
            }
            body.moved = rigidbody->velocity * deltaTime;
            if (body.moved != Vector3(0)) t.SetPosition(t.position() + body.moved);
        }
        rigidbody->stepIndex_ = static_cast<int>(w.bodies.size());
        w.bodies.push_back(body);
    }
}

void PhysicsWorld::PlaceColliders() {
    CloseGaps(colliders_, colliderGaps_);
    Work& w = *work_;
    w.volumes.clear();
    w.awake.clear();
    w.moving.clear();
    for (Collider* collider : colliders_) {
        if (!IsLive(collider)) {
            if (collider) Wake(*collider);
            continue;
        }
        Collider::Placement& placed = collider->Place();
        if (!placed.bodyKnown) {
            placed.rigidbody = nullptr;
            for (const Transform* t = &collider->transform(); t && !placed.rigidbody;
                 t = t->parent()) {
                const Rigidbody* found = t->gameObject().GetComponent<Rigidbody>();
                if (found && found->world_ == this) placed.rigidbody = found;
            }
            placed.bodyKnown = true;
        }
        // The colliders' objects are active, so their bodies' are: each is in this step.
        const int body = placed.rigidbody ? placed.rigidbody->stepIndex_ : -1;
        if (placed.seenVersion != placed.version) {
            placed.seenVersion = placed.version;
            placed.stillSteps = 0;
        } else if (placed.stillSteps < kRestAfter) {
            ++placed.stillSteps;
        }
        // Only a fixed volume rests: one that makes no pairs of its own.
        const bool fixed =
            !collider->isTrigger && (body < 0 || !w.bodies[static_cast<size_t>(body)].dynamic);
        if (placed.resting && (!fixed || placed.stillSteps == 0)) Wake(*collider);
        if (fixed && !placed.resting && placed.stillSteps == kRestAfter) {
            placed.restingBox = placed.bounds;
            placed.restingBox.Expand(0.5f * contactOffset);
            w.resting.Insert(collider, placed.restingBox);
            placed.resting = true;
        }
        placed.volume = static_cast<uint32_t>(w.volumes.size());
        if (!placed.resting) w.awake.push_back(placed.volume);
        if (!fixed) w.moving.push_back(placed.volume);
        w.volumes.push_back(Work::Volume{collider, collider->serial_, body,
                                         collider->gameObject().layer, collider->isTrigger,
                                         placed.shape, placed.bounds});
    }
    // Each body's volumes, in creation order.
    w.firstVolumeOfBody.assign(w.bodies.size() + 1, 0);
    for (const Work::Volume& v : w.volumes) {
        if (v.body >= 0) ++w.firstVolumeOfBody[v.body + 1];
    }
    for (size_t b = 0; b < w.bodies.size(); ++b)
        w.firstVolumeOfBody[b + 1] += w.firstVolumeOfBody[b];
    w.volumesOfBody.resize(w.firstVolumeOfBody.back());
    std::vector<uint32_t> next(w.firstVolumeOfBody.begin(), w.firstVolumeOfBody.end() - 1);
    for (uint32_t i = 0; i < w.volumes.size(); ++i) {
        if (w.volumes[i].body >= 0) w.volumesOfBody[next[w.volumes[i].body]++] = i;
    }
}

void PhysicsWorld::PushOutOfScenery() {
    Work& w = *work_;
    const uint32_t sceneryEnd = static_cast<uint32_t>(w.volumes.size());
    // A dynamic body is swept over the whole way it moved this step.
    w.swept.clear();
    Span span;
    for (uint32_t b = 0; b < w.bodies.size(); ++b) {
        if (!w.bodies[b].dynamic) continue;
        bool solid = false;
        Bounds swept;
        for (uint32_t k = w.firstVolumeOfBody[b]; k < w.firstVolumeOfBody[b + 1]; ++k) {
            const Work::Volume& v = w.volumes[w.volumesOfBody[k]];
            if (v.trigger) continue;
            if (!solid) swept = v.bounds;
            swept.Encapsulate(v.bounds);
            solid = true;
        }
        if (!solid) continue;
        Bounds start = swept;
        start.min -= w.bodies[b].moved;
        start.max -= w.bodies[b].moved;
        swept.Encapsulate(start);
        swept.Expand(kSlop);
        w.swept.emplace_back(swept, sceneryEnd + b);
        span.Take(swept);
    }
    w.sweep.Clear();
    for (uint32_t i : w.awake) {
        const Work::Volume& v = w.volumes[i];
        if (v.body < 0 && !v.trigger && !span.Misses(v.bounds)) w.sweep.Add(v.bounds, i, true);
    }
    for (const auto& [swept, id] : w.swept) w.sweep.Add(swept, id, false);
    // Pairs come scenery first; group them by body, scenery in creation order.
    w.candidates.clear();
    for (const auto& [scenery, body] : w.sweep.Pairs(false)) {
        w.candidates.emplace_back(body - sceneryEnd, scenery);
    }
    // The scenery at rest, from the index, which holds a little more than each box.
    // Plain names: the web build's clang 14 cannot capture structured bindings in a lambda.
    for (const std::pair<Bounds, uint32_t>& entry : w.swept) {
        const Bounds& swept = entry.first;
        const uint32_t id = entry.second;
        w.resting.Near(swept, [&](const Collider* fixed) {
            const uint32_t i = fixed->placement_->volume;
            const Work::Volume& v = w.volumes[i];
            if (v.body < 0 && v.bounds.Intersects(swept))
                w.candidates.emplace_back(id - sceneryEnd, i);
        });
    }
    std::sort(w.candidates.begin(), w.candidates.end());
    std::vector<uint32_t> scenery;
    for (size_t i = 0; i < w.candidates.size();) {
        uint32_t body = w.candidates[i].first;
        scenery.clear();
        for (; i < w.candidates.size() && w.candidates[i].first == body; ++i) {
            scenery.push_back(w.candidates[i].second);
        }
        PushOut(body, scenery.data(), scenery.size());
    }
}

void PhysicsWorld::PushOut(uint32_t bodyIndex, const uint32_t* scenery, size_t sceneryCount) {
    Work& w = *work_;
    Work::Body& body = w.bodies[bodyIndex];
    Rigidbody& rigidbody = *body.rigidbody;
    const uint32_t first = w.firstVolumeOfBody[bodyIndex],
                   last = w.firstVolumeOfBody[bodyIndex + 1];

    w.solid.clear();
    w.met.clear();
    w.firstMet.clear();
    for (uint32_t k = first; k < last; ++k) {
        const Work::Volume& v = w.volumes[w.volumesOfBody[k]];
        if (v.trigger) continue;
        w.solid.push_back(w.volumesOfBody[k]);
        w.firstMet.push_back(w.met.size());
        for (size_t s = 0; s < sceneryCount; ++s) {
            const Work::Volume& fixed = w.volumes[scenery[s]];
            if (LayersTouch(v.layer, fixed.layer)) w.met.push_back(fixed.shape);
        }
    }
    w.firstMet.push_back(w.met.size());

    // Sub-steps short enough that no step carries the body through a piece of scenery.
    float thinnest = std::numeric_limits<float>::infinity();
    for (uint32_t k : w.solid) thinnest = std::min(thinnest, w.volumes[k].shape.thickness());
    for (size_t s = 0; s < sceneryCount; ++s) {
        thinnest = std::min(thinnest, w.volumes[scenery[s]].shape.thickness());
    }
    float way = glm::length(body.moved);
    int subSteps = 1;
    if (way > 0) {
        float stride = 0.5f * thinnest;
        float wanted = stride > 0 ? std::ceil(way / stride) : static_cast<float>(kMaxSubSteps);
        subSteps = static_cast<int>(std::clamp(wanted, 1.0f, static_cast<float>(kMaxSubSteps)));
    }

    // The volumes stand where the step moved them: each sub-step takes them back short of there
    // by what is left of the way, plus what the pushes so far have added.
    Vector3 pushed{0};
    for (int step = 1; step <= subSteps; ++step) {
        float left = static_cast<float>(subSteps - step) / static_cast<float>(subSteps);
        for (int push = 0; push < kPushesPerStep; ++push) {
            Vector3 offset = pushed - body.moved * left;
            Contact deepest;
            deepest.separation = -kSlop;
            bool found = false;
            for (size_t k = 0; k < w.solid.size(); ++k) {
                ColliderShape moved = w.volumes[w.solid[k]].shape;
                moved.center += offset;
                const std::span<const ColliderShape> met(w.met.data() + w.firstMet[k],
                                                         w.met.data() + w.firstMet[k + 1]);
                for (const ColliderShape& fixed : met) {
                    // Against what the scenery it meets makes together, so the joints between
                    // flush pieces hold nothing back.
                    Contact c = moved.Against(fixed, met);
                    if (c.separation < deepest.separation) {
                        deepest = c;
                        found = true;
                    }
                }
            }
            if (!found) break;
            const Vector3& n = deepest.normal;
            pushed += n * -deepest.separation;
            // What heads into the surface stops there; the rest carries on along it.
            float into = glm::dot(rigidbody.velocity, n);
            if (into < 0) rigidbody.velocity -= into * n;
        }
    }

    if (pushed == Vector3(0)) return;
    Transform& t = rigidbody.transform();
    t.SetPosition(t.position() + pushed);
    for (uint32_t k = first; k < last; ++k) {
        Work::Volume& v = w.volumes[w.volumesOfBody[k]];
        v.shape.center += pushed;
        v.bounds.min += pushed;
        v.bounds.max += pushed;
    }
}

void PhysicsWorld::FindContacts() {
    Work& w = *work_;
    // Only a trigger or a dynamic volume makes a pair: every other volume goes in as fixed, and
    // two fixed ones are never paired. A fixed volume beyond all the others along z, or on a
    // layer that touches none of theirs, is left out; those at rest are found in the index.
    Span span;
    uint64_t layers = 0;
    for (uint32_t i : w.moving) {
        const Work::Volume& v = w.volumes[i];
        Bounds b = v.bounds;
        b.Expand(0.5f * contactOffset);
        span.Take(b);
        layers |= LayerBit(v.layer);
    }
    w.contactSweep.Clear();
    for (uint32_t i : w.awake) {
        const Work::Volume& v = w.volumes[i];
        Bounds b = v.bounds;
        b.Expand(0.5f * contactOffset);
        const bool fixed = !v.trigger && !w.Dynamic(v);
        if (fixed && (span.Misses(b) || (TouchedBy(v.layer) & layers) == 0)) continue;
        w.contactSweep.Add(b, i, fixed, &v.collider->placement_->contactRank);
    }
    w.contacts.clear();
    auto test = [&](uint32_t i, uint32_t j) {
        const Work::Volume& a = w.volumes[i];
        const Work::Volume& b = w.volumes[j];
        if (a.body == b.body) return;  // the parts of one body never meet
        if (!LayersTouch(a.layer, b.layer)) return;
        bool trigger = a.trigger || b.trigger;
        if (!trigger && !w.Dynamic(a) && !w.Dynamic(b)) return;
        if (a.shape.Against(b.shape).separation > contactOffset) return;
        w.contacts.push_back(Pair{a.serial, b.serial, a.collider, b.collider, trigger});
    };
    for (const auto& [i, j] : w.contactSweep.Pairs(true)) test(i, j);
    // The fixed volumes at rest meet only the moving ones, found near each in the index.
    for (uint32_t i : w.moving) {
        const Work::Volume& v = w.volumes[i];
        Bounds b = v.bounds;
        b.Expand(0.5f * contactOffset);
        w.resting.Near(b, [&](const Collider* fixed) {
            const uint32_t j = fixed->placement_->volume;
            test(std::min(i, j), std::max(i, j));
        });
    }
    std::sort(w.contacts.begin(), w.contacts.end(), [](const Pair& x, const Pair& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
}

void PhysicsWorld::Report() {
    Work& w = *work_;
    std::vector<Pair> exits, entries;
    auto before = [](const Pair& x, const Pair& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    };
    // A pair that ended because a side was switched off or destroyed is dropped when sent.
    auto ended = [&](const Pair& p) {
        if (p.trigger) exits.push_back(p);
    };
    size_t i = 0, j = 0;
    while (i < touching_.size() || j < w.contacts.size()) {
        if (j == w.contacts.size() ||
            (i < touching_.size() && before(touching_[i], w.contacts[j]))) {
            ended(touching_[i++]);
        } else if (i == touching_.size() || before(w.contacts[j], touching_[i])) {
            entries.push_back(w.contacts[j++]);
        } else {
            // A pair whose trigger was switched on or off begins again as the other kind.
            if (touching_[i].trigger != w.contacts[j].trigger) entries.push_back(w.contacts[j]);
            ++i;
            ++j;
        }
    }
    touching_.swap(w.contacts);

    for (const Pair& p : exits) {
        SendToBoth(p.a, p.b, [](Component& c, Collider& other) { c.OnTriggerExit(other); });
    }
    for (const Pair& p : entries) {
        if (p.trigger) {
            SendToBoth(p.a, p.b, [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
        } else {
            SendToBoth(p.a, p.b, [](Component& c, Collider& other) {
                Collision collision{other.gameObject(), other};
                c.OnCollisionEnter(collision);
            });
        }
    }
}
