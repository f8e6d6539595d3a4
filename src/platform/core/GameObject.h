#pragma once
// A named node of the scene: layer, active flag, a Transform and ordered components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "Object.h"
#include "Transform.h"

class Scene;

class GameObject final : public Object {
  public:
    std::string name;
    int layer = 0;

    // Made through Scene::CreateObject or GameObject::Create.
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // A new empty top-level object in the current scene.
    static GameObject& Create(std::string name = "GameObject");
    // Slash path from the root objects of the current scene; active objects only.
    static GameObject* Find(std::string_view path);

    Scene& scene() const { return *scene_; }
    // The resource path of the template this object is the root of a copy of; empty otherwise.
    const std::string& templatePath() const { return templatePath_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend GameObject& Instantiate(std::string_view path);
    void Attach(std::unique_ptr<Component> component);
    template <class T, class F>
    bool VisitDown(bool includeInactive, F&& visit) const;

    Scene* scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool markedForDestroy_ = false;
    // activeInHierarchy as of the scene's activity stamp `activeStamp_`.
    mutable bool activeInHierarchy_ = true;
    mutable uint64_t activeStamp_ = 0;
    size_t storageIndex_ = 0;
    std::string templatePath_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->updateOrder_ = T::updateOrder;
    component->type_ = ComponentType::Of<T>();
    // A step a class does not declare is Component's own, which does nothing.
    using Step = void (Component::*)();
    component->ticks_ = !std::is_same_v<decltype(&T::Start), Step> ||
                        !std::is_same_v<decltype(&T::Update), Step> ||
                        !std::is_same_v<decltype(&T::LateUpdate), Step>;
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* t = ComponentType::Cast<T>(c.get(), c->type_)) return t;
    }
    return nullptr;
}

template <class T, class F>
bool GameObject::VisitDown(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return true;
    for (const auto& c : components_) {
        if (T* t = ComponentType::Cast<T>(c.get(), c->type_)) {
            if (!visit(t)) return false;
        }
    }
    for (const Transform* child : transform_.children()) {
        const GameObject& go = child->gameObject();
        if (!go.VisitDown<T>(includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDown<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitDown<T>(includeInactive, [&](T* t) {
        found.push_back(t);
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

inline Transform& Component::transform() const {
    return owner_->transform();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
