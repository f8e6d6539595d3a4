#pragma once
// Behaviour attached to a GameObject. The scene calls the virtual steps; see Scene.h for when.
#include <vector>

#include "Object.h"
#include "Sequence.h"

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;

class Component : public Object {
  public:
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
    bool awoken_ = false;
    bool started_ = false;
};
