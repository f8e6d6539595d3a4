/*
 * Builds the view and projection from the object's transform and the lens fields, and projects
 * world points through both to pixels. The camera enters the scene's RenderWorld in Awake and
 * leaves it in OnDestroy.
 */
#include "Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "RenderWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

bool Camera::DrawsLayer(int layer) const {
    // The range is tested before the shift, which is undefined for a negative count or one of 32
    // and more.
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Matrix4x4 placement =
        glm::translate(Matrix4x4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placement);
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int screenW, int screenH) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const float aspect =
        screenH > 0 ? static_cast<float>(screenW) / static_cast<float>(screenH) : 1;
    const Vector4 clip = ProjectionMatrix(aspect) * view;
    // Here w equals the view-space z, so dividing by it flips x and y for a point behind the
    // camera.
    const float w = clip.w;
    const float ndcX = clip.x / w;
    const float ndcY = clip.y / w;
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(screenW),
            (ndcY * 0.5f + 0.5f) * static_cast<float>(screenH), view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return WorldToScreenPoint(world, Screen::width, Screen::height);
}

void Camera::Awake() {
    gameObject().scene().System<RenderWorld>().Add(*this);
}

void Camera::OnDestroy() {
    if (auto* world = gameObject().scene().FindSystem<RenderWorld>()) world->Remove(*this);
}
