#pragma once
// Draws a scene with OpenGL ES 3.0 (WebGL2 in the browser) into the framebuffer of the context
// the host made current: per camera in depth order its sky or clear colour, the opaque meshes
// with the light's shadow, the transparent ones back to front and the 3D labels; then every
// canvas on top. Construct and use it only while that context is current; GL objects it makes
// live until it is destroyed, which must happen while the context still exists, or until
// ContextLost.
#include <memory>

#include "DrawStats.h"
#include "FontAtlas.h"
#include "FramePlan.h"
#include "RenderQuality.h"

class Scene;

class GlesRenderer {
  public:
    GlesRenderer();
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // One frame of `scene` into the current framebuffer, width x height pixels (a framebuffer
    // of zero size draws nothing), with the samples and shadows of `quality` (its pixel ratio is
    // the host's business: it sizes the framebuffer). Call after the scene's Step. Multisampled,
    // the scene is drawn into a framebuffer of the renderer's own and resolved into the current
    // one, which must then have no samples of its own.
    void Render(Scene& scene, int width, int height, const RenderQuality& quality = {});
    // The context and every GL object in it are gone (a browser's WebGL context lost): forgets
    // them all without a GL call. The next Render, in the context made again, makes every
    // program, buffer, texture and render target anew; the font stays baked in memory.
    void ContextLost();
    // Of the last Render.
    const DrawStats& stats() const;

  private:
    struct Backend;
    FontAtlas font_;
    FramePlan plan_;
    DrawStats stats_;
    std::unique_ptr<Backend> backend_;
};
