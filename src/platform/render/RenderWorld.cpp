/*
 * Keeps the lists of renderers, cameras and lights as plain pointers it does not own, so each
 * component must be removed before it dies. Drawing order is worked out anew per call and leaves
 * the lists as they are.
 */
#include "RenderWorld.h"

#include <algorithm>

#include "Camera.h"
#include "Light.h"
#include "Renderer.h"
#include "platform/core/GameObject.h"

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    // A second Add of the same object changes nothing, so one Remove is enough.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

std::vector<Camera*> RenderWorld::CamerasInDrawOrder() const {
    std::vector<Camera*> drawn;
    for (Camera* c : cameras_) {
        if (c->isActiveAndEnabled()) drawn.push_back(c);
    }
    // A stable sort keeps cameras of equal depth in list order.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return drawn;
}

void RenderWorld::Add(Renderer& renderer) {
    AddOnce(renderers_, renderer);
}
void RenderWorld::Remove(Renderer& renderer) {
    std::erase(renderers_, &renderer);
}
void RenderWorld::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}
void RenderWorld::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}
void RenderWorld::Add(Light& light) {
    AddOnce(lights_, light);
}
void RenderWorld::Remove(Light& light) {
    std::erase(lights_, &light);
}
