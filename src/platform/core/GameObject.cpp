/*
 * Keeps an object's active state and reports changes and new components to its scene. The answer
 * for the whole hierarchy is cached against the scene's activityStamp_, so raising that stamp
 * makes the cached answers of all its objects stale at once.
 */
#include "GameObject.h"

#include "Scene.h"

GameObject::GameObject(Scene& scene, std::string newName)
    : name(std::move(newName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return Scene::Current().CreateObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view path) {
    return Scene::Current().Find(path);
}

bool GameObject::activeInHierarchy() const {
    if (activeStamp_ == scene_->activityStamp_) return activeInHierarchy_;
    activeInHierarchy_ = true;
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) {
            activeInHierarchy_ = false;
            break;
        }
    }
    activeStamp_ = scene_->activityStamp_;
    return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    // Must precede the activeInHierarchy() call below, which could otherwise return the answer
    // cached before the change.
    ++scene_->activityStamp_;
    if (active) {
        // Under an inactive parent only the flag changes.
        if (activeInHierarchy()) scene_->Activated(*this);
    } else {
        scene_->Deactivated();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Stays valid after the move below, which moves the pointer and not the component.
    Component& c = *component;
    components_.push_back(std::move(component));
    scene_->TreeChanged(&transform_);
    scene_->Attach(*this, c);
}
