#pragma once
// The scene's drawing settings and its lists of live renderers, cameras and lights, in the order
// they woke, so a drawing backend visits them without walking the whole scene. Components join when
// they wake and leave when destroyed; a listed component may be disabled or on an inactive object,
// which the backend checks as it draws. The scene's frame draws nothing: hosts draw after it.
#include <vector>

#include "RenderSettings.h"
#include "platform/core/Scene.h"

class Renderer;
class Camera;
class Light;

class RenderWorld : public SceneSystem {
  public:
    static constexpr SystemOrder order = SystemOrder::Render;

    explicit RenderWorld(Scene&) {}

    RenderSettings settings;

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }

    // Enabled cameras on active objects, lower depth first; equal depths keep their order.
    std::vector<Camera*> CamerasInDrawOrder() const;

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);

  private:
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
};
