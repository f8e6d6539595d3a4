#pragma once
// The scene owns every GameObject and runs the frame. One frame, in this order:
//   1. systems' input phase (the host has already read the touches)
//   2. frame time = min(real time, 1/3 s) * time scale
//   3. systems' physics phase, when the frame time is above 0
//   4. Start of components not yet started, then Update, in creation order
//   5. resume the sequences whose wait is over
//   6. systems' animation phase
//   7. LateUpdate, in creation order
//   8. systems' render phase
//   9. destroy what was marked, with its children (a marked object lives out its frame)
// Components added during steps 4 to 7 start in the next frame. Awake runs when a component
// first becomes active in the hierarchy; inside a BuildScope (templates, the scene itself) it
// waits until the whole tree is built, so lookups in Awake see the finished tree.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "GameObject.h"
#include "Sequence.h"

// An engine layer (physics, animation, UI, rendering) hooked into the frame.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void OnInput() {}
    virtual void OnPhysics(float /*deltaTime*/) {}
    virtual void OnAnimate(float /*deltaTime*/) {}
    virtual void OnRender() {}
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

    // The system of type T, made on first use; systems run in the order they were made.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // One whole frame, given the real time since the last one.
    void Step(float realDeltaTime);

    size_t objectCount() const { return objects_.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Running {
        Sequence::Handle handle;
        Ref<Component> owner;
        bool running = false;
    };

    void Attach(GameObject& object, Component& component);
    void Reparent(Transform& child, Transform* newParent);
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
    void UpdateComponents();
    void LateUpdateComponents();
    void DestroyMarked();
    void Free(GameObject& object);

    Scene* previous_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;          // creation order
    std::unordered_set<const Component*> freed_;  // freed this frame, still listed
    std::vector<Component*> pendingWake_;
    std::vector<GameObject*> marked_;
    std::vector<std::unique_ptr<Running>> sequences_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    int buildDepth_ = 0;
    int resumeDepth_ = 0;
};

template <class T>
T* Scene::FindSystem() const {
    for (const auto& [type, system] : systems_) {
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    }
    return nullptr;
}

template <class T>
T& Scene::System() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
}

// Shorthands on the current scene.
inline void Destroy(GameObject& object) {
    object.scene().Destroy(object);
}
