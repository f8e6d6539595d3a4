#pragma once
// The scene owns every GameObject and runs the frame. One frame (Step), in this order:
//   1. input phase of the systems (the host has already turned finger events into touches)
//   2. frame time = min(real time, 1/3 s) * time scale
//   3. physics phase of the systems, when the frame time is above 0
//   4. Start of components not yet started, then Update
//   5. resume the sequences whose wait is over
//   6. animation phase of the systems
//   7. LateUpdate
//   8. end-of-frame phase of the systems
//   9. destroy what was marked, with its children (a marked object lives out its frame)
// Systems run each phase in SystemOrder. Components run steps 4 and 7 by their class's
// updateOrder, lower first, and in creation order within one; those added during steps 4 to 7
// start in the next frame. Awake runs when a component first becomes active in the hierarchy;
// inside a BuildScope (templates, the scene itself) it waits until the whole tree is built, so
// lookups in Awake see the finished tree. Drawing is the host's, after its steps.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "GameObject.h"
#include "Sequence.h"

// Every system, in the order the scene runs their phases, whichever was made first. A system
// class names its place: `static constexpr SystemOrder order = SystemOrder::Physics;`.
enum class SystemOrder {
    Events,     // ui's EventSystem: canvases follow the screen, pointer events (input)
    Physics,    // physics' PhysicsWorld: the step and its contact reports (physics)
    Audio,      // audio's AudioSystem: playback advances, so a sound a contact report started
                // has played the frame time (physics); gains and stops go out (end of frame)
    Animation,  // anim's AnimationSystem: animators write the bones (animation)
    Render,     // render's RenderWorld: the lists a drawing reads (no phase)
    Game,       // systems of the layers above the engine, in the order they were made
};

// An engine layer hooked into the frame; each phase is named by when it runs.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void OnInput() {}
    virtual void OnPhysics(float /*deltaTime*/) {}
    virtual void OnAnimate(float /*deltaTime*/) {}
    virtual void OnEndOfFrame() {}
};

class Scene {
  public:
    // The new scene becomes the current one until it is destroyed.
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();
    static bool HasCurrent();

    GameObject& CreateObject(std::string name);
    // Marks the object; it and its children go at the end of the frame.
    void Destroy(GameObject& object);
    GameObject* Find(std::string_view path) const;
    const std::vector<Transform*>& rootTransforms() const { return roots_; }

    // Defers Awake while a tree is built; the outermost scope's end wakes what is active.
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene_;
    };

    // The system of type T, made on first use and put in its place of SystemOrder.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // One whole frame, given the real time since the last one.
    void Step(float realDeltaTime);

    size_t objectCount() const { return objects_.size(); }
    // Grows whenever the tree anywhere in the scene changes; see Transform::treeVersion.
    uint64_t treeVersion() const { return treeCounter_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Running {
        Sequence::Handle handle;
        Ref<Component> owner;
        bool running = false;
    };
    struct Slot {
        std::type_index type;
        SystemOrder order;
        std::unique_ptr<SceneSystem> system;
    };

    void Attach(GameObject& object, Component& component);
    void Reparent(Transform& child, Transform* newParent);
    // A new tree version for `changed` and each of its ancestors.
    void TreeChanged(Transform* changed);
    void Activated(GameObject& object);
    void Deactivated();
    void WakePending();
    void Wake(Component& component);

    void Start(Sequence sequence, Component& owner);
    void Resume(Running& r);
    void Stop(Running& r);
    void StopSequencesOf(const Component& owner);
    void SweepSequences();
    void ResumeSequences();

    template <class F>
    void ForEachSystem(F&& phase);
    template <class F>
    void InUpdateOrder(size_t count, F&& step);
    void UpdateComponents();
    void LateUpdateComponents();
    void DestroyMarked();
    void Free(GameObject& object);
    // Drops the holes freed components left, keeping the order, once they are half the list.
    static void Close(std::vector<Component*>& list, size_t& holes, size_t Component::*place);

    Scene* previous_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    // In creation order; the freed leave null holes, closed once they are half of a list.
    std::vector<Component*> components_;
    std::vector<Component*> ticking_;  // those that tick
    std::set<int> updateOrders_;       // of the ticking components, each once
    size_t holes_ = 0, tickingHoles_ = 0;
    std::vector<Component*> pendingWake_;
    std::vector<GameObject*> marked_;
    std::vector<std::unique_ptr<Running>> sequences_;
    std::vector<Slot> systems_;  // in SystemOrder, then in the order made
    int buildDepth_ = 0;
    int resumeDepth_ = 0;
    // Grows with every change of an active flag or a parent: the objects' activeInHierarchy
    // of an older stamp are worked out again.
    uint64_t activityStamp_ = 1;
    uint64_t treeCounter_ = 0;
};

template <class T>
T* Scene::FindSystem() const {
    for (const Slot& slot : systems_) {
        if (slot.type == std::type_index(typeid(T))) return static_cast<T*>(slot.system.get());
    }
    return nullptr;
}

template <class T>
T& Scene::System() {
    static_assert(std::is_base_of_v<SceneSystem, T>);
    if (T* existing = FindSystem<T>()) return *existing;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    auto place = std::find_if(systems_.begin(), systems_.end(),
                              [](const Slot& slot) { return slot.order > T::order; });
    systems_.insert(place, Slot{std::type_index(typeid(T)), T::order, std::move(made)});
    return ref;
}

// Shorthands on the current scene.
inline void Destroy(GameObject& object) {
    object.scene().Destroy(object);
}
