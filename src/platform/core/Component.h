#pragma once
// Behaviour attached to a GameObject. The scene calls the virtual steps; see Scene.h for when.
#include <vector>

#include "ComponentType.h"
#include "Object.h"
#include "Sequence.h"

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;

class Component : public Object {
  public:
    // Where the class's Start, Update and LateUpdate run among the others' in a frame: lower
    // first, in creation order within one. A class whose Update must come before another's
    // declares a lower one (`static constexpr int updateOrder = -1;`) instead of relying on
    // which was made first.
    static constexpr int updateOrder = 0;

    bool enabled = true;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool isActiveAndEnabled() const;

    // Created, once, when the component first becomes active in the hierarchy.
    virtual void Awake() {}
    // Once, just before the first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnPointerDown(PointerEvent& /*event*/) {}
    virtual void OnPointerUp(PointerEvent& /*event*/) {}
    // Just before the component is freed with its object.
    virtual void OnDestroy() {}

    // Runs the sequence's first step now; it stops for good when this object is deactivated
    // or destroyed.
    void StartSequence(Sequence sequence);
    void StopAllSequences();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    int updateOrder_ = 0;
    // Whether its class has a Start, Update or LateUpdate of its own: only those take part in
    // the frame's component steps.
    bool ticks_ = true;
    ComponentType::Id type_ = 0;  // the class it was made as
    bool awoken_ = false;
    bool started_ = false;
    // Where the scene lists it: its place among all components and among those that tick.
    size_t listed_ = 0;
    size_t tickListed_ = 0;
};
