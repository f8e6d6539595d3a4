/*
 * Works out world placement by walking up the parents on each read, and turns world values back
 * into local ones on each write. No world value is stored, so changing a parent needs no update
 * below it. SetParent checks the new place in the tree and leaves the list changes to
 * Scene::Reparent.
 */
#include "Transform.h"

#include <algorithm>

#include "GameObject.h"
#include "Log.h"
#include "Scene.h"

Matrix4x4 Transform::localMatrix() const {
    Matrix4x4 m = glm::mat4_cast(localRotation);
    // Scaling the rotation's columns applies scale first, then rotation; the last column adds the
    // translation.
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = Vector4(localPosition, 1);
    return m;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

// Needs nonzero scales here and in the ancestors, since a zero leaves the matrix without an
// inverse.
Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition;
    return parent_->TransformPoint(localPosition);
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
    return q;
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is the parent's times the local one, so the parent's is undone on the left.
    // Normalizing removes rounding drift.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// Multiplies per axis and ignores rotation, so it is only approximate below a rotated child of an
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) Log::Fatal("an object cannot become a child of itself or of its children");
    }
    // Read before Reparent, because these values depend on parent_.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    owner_->scene().Reparent(*this, newParent);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // parent_ is the new parent by now: a world scale of 2 under a parent of scale 4 gives a
        // local scale of 0.5.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
        localScale = worldScale / parentScale;
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Fatal("child " + std::to_string(index) + " of " + owner_->name + " does not exist");
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings =
        parent_ ? parent_->children_ : owner_->scene().rootTransforms();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Takes the first child of each name and never backtracks: with two children "A", "A/B" searches
// only the first. An empty path returns this transform, which Scene::Find relies on.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* c : at->children_) {
            if (c->owner_->name == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}
