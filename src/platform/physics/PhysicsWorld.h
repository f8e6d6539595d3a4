#pragma once
// The physics of one scene, made on first use (scene.System<PhysicsWorld>()); colliders and
// bodies join it when they wake. The scene's physics phase runs one step. See README.md.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class Collider;
class GameObject;
class RestingIndex;
class Rigidbody;

class PhysicsWorld : public SceneSystem {
  public:
    static constexpr SystemOrder order = SystemOrder::Physics;

    static inline const Vector3 gravity{0, -9.81f, 0};
    // Volumes closer than this touch, so a body resting on the road, which sinks a little in
    // every step and is lifted back out, stays in one contact.
    static constexpr float contactOffset = 0.01f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void OnPhysics(float deltaTime) override;

    // Layers are 0 to 31; any other number is a programming error.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  private:
    friend class Collider;
    friend class Rigidbody;

    // Two colliders in contact, named by their creation order.
    struct Pair {
        uint64_t first, second;
        Ref<Collider> a, b;
        bool trigger;
    };
    struct Work;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A body joined or left `object`: the colliders below it look for theirs again.
    static void BodiesChanged(GameObject& object);
    bool LayersTouch(int layerA, int layerB) const;
    // The layers as bits, and those that `layer` touches.
    static uint64_t LayerBit(int layer);
    uint64_t TouchedBy(int layer) const;
    template <class T>
    static void CloseGaps(std::vector<T*>& items, bool& gaps);

    void MoveBodies(float deltaTime);
    void PlaceColliders();
    void PushOutOfScenery();
    void PushOut(uint32_t body, const uint32_t* scenery, size_t sceneryCount);
    void FindContacts();
    // Takes a collider out of the index of those at rest, if it is in.
    void Wake(Collider& collider);
    void Report();

    // In creation order; the destroyed leave gaps that the next step closes.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    bool colliderGaps_ = false, bodyGaps_ = false;
    uint64_t nextSerial_ = 1;
    std::array<uint32_t, 32> ignored_{};
    std::vector<Pair> touching_;  // by serials
    std::unique_ptr<Work> work_;
};
