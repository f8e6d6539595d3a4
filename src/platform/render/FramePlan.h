#pragma once
// What one frame draws, worked out without GL so that it can be tested and measured headless:
// per camera (in depth order) the clear, the sky, the opaque meshes grouped into instanced
// batches by mesh, the transparent ones back to front, and the 3D labels; the light's shadow
// casters fitted around the first camera's view; the canvases as quads in hierarchy order,
// batched while they share a texture. A backend replays it with one draw call per batch, so
// drawCalls() is the frame's count before any GL exists.
//
// Drawn: enabled renderers on active objects whose mesh has no Problem(), for each camera whose
// cullingMask has the object's layer and whose view the mesh's bounds reach. A renderer reads
// its first material (none draws white); its floats "_Glossiness" (0..1, a highlight) and
// "_Emission" (0..1, lit regardless of the light) shade it.
#include <unordered_map>
#include <vector>

#include "DrawStats.h"
#include "FontAtlas.h"
#include "RenderQuality.h"
#include "RenderSettings.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

class Scene;
class Mesh;
class Renderer;
class SkinnedMeshRenderer;
class Sprite;
class Transform;

// Per drawn object: where it stands and how its surface is shaded.
struct InstanceData {
    Matrix4x4 model{1};
    Color color;
    Vector4 shading{0, 0, 0, 0};  // receives shadows (0 or 1), glossiness, emission, unused
};

// A vertex of a rigid batch, already placed in the world with its object's surface.
struct PlacedVertex {
    Vector3 position;
    Vector3 normal;
    Color color;
    Vector4 shading;
};

struct MeshBatch {
    const Mesh* mesh = nullptr;
    const SkinnedMeshRenderer* skin = nullptr;  // bones to pose with; one instance
    int firstInstance = 0;
    int instanceCount = 0;
    // A rigid batch's triangles in FramePlan::placedIndices: every instance's copy of the mesh,
    // so that a backend draws them without instancing.
    int firstIndex = 0;
    int indexCount = 0;
};

struct QuadVertex {
    Vector3 position;  // screen pixels for the canvas, world units for 3D labels
    Vector2 uv;        // 0..1, origin top-left
    Color color;
};

// Quads (four vertices each) drawn with one texture: a sprite's pixels, or the font atlas
// (also the white of flat rects) when sprite is nullptr.
struct QuadBatch {
    const Sprite* sprite = nullptr;
    int firstQuad = 0;
    int quadCount = 0;
};

struct CameraPlan {
    const Camera* camera = nullptr;
    Matrix4x4 view{1};
    Matrix4x4 projection{1};
    Vector3 position{0, 0, 0};
    Camera::ClearFlags clear = Camera::ClearFlags::Skybox;
    Color background;
    bool sky = false;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;  // back to front
    QuadBatch labels;                    // into FramePlan::worldQuads
};

struct LightPlan {
    bool present = false;
    Vector3 direction{0, 0, 1};    // the way the light travels
    Color color = Color::black();  // times its intensity
    bool shadows = false;          // a shadow map is drawn this frame
    Matrix4x4 viewProjection{1};   // world to the shadow map's clip space
    std::vector<MeshBatch> casters;
};

// Normals for a mesh that has none: each vertex the sum of its triangles' face normals.
std::vector<Vector3> SmoothNormals(const Mesh& mesh);

class FramePlan {
  public:
    // Plans `scene` for a framebuffer of width x height pixels; the canvas covers it as the
    // Screen it was laid out for. Keeps its buffers between frames. Labels need the font; the
    // shadow map's size and reach come from `quality`.
    void Build(Scene& scene, int width, int height, const FontAtlas* font,
               const RenderQuality& quality = {});

    int width = 0, height = 0;
    RenderQuality quality;
    RenderSettings settings;
    Color skyColor;
    float skyRotation = 0;  // degrees about +y
    LightPlan light;
    std::vector<CameraPlan> cameras;
    std::vector<InstanceData> instances;
    // Software GPUs run an instanced draw once per instance, so rigid batches come placed.
    std::vector<PlacedVertex> placedVertices;
    std::vector<uint32_t> placedIndices;
    std::vector<QuadVertex> worldQuads;
    std::vector<QuadVertex> uiQuads;
    std::vector<QuadBatch> uiBatches;
    Vector2 uiSize{0, 0};  // the canvas's pixel space, mapped onto the framebuffer

    // What replaying this plan costs: one draw call per batch, the sky and label passes.
    const DrawStats& stats() const { return stats_; }

  private:
    struct MeshInfo {
        size_t vertexCount = 0;
        size_t indexCount = 0;
        bool drawable = false;
        Vector3 centre{0, 0, 0};
        float radius = 0;
        std::vector<Vector3> smoothNormals;  // made when the mesh has none
    };
    struct Item {
        const Renderer* renderer;
        const Mesh* mesh;
        const SkinnedMeshRenderer* skin;
        int layer;
        bool transparent;
        bool castShadows;
        Vector3 centre;  // world bounds
        float radius;
        InstanceData instance;
    };

    const MeshInfo& Info(const Mesh& mesh);
    void Gather(Scene& scene);
    void PlanCamera(const Camera& camera);
    void PlanShadow(const CameraPlan& first);
    void PlanLabels(Scene& scene, const FontAtlas& font);
    void PlanCanvases(Scene& scene, const FontAtlas* font);
    void Count();
    // Appends instanced batches of `chosen` items (indices into items_), merging neighbours
    // with one rigid mesh.
    void Emit(const std::vector<int>& chosen, std::vector<MeshBatch>& out);
    // Appends the mesh of `item` placed in the world, its indices to `batch`.
    void Place(const Item& item, MeshBatch& batch);

    std::unordered_map<const Mesh*, MeshInfo> meshes_;
    std::vector<Item> items_;
    std::vector<int> chosen_;
    std::vector<float> depths_;  // of the opaque items, from the camera being planned
    std::vector<Transform*> labels_;
    DrawStats stats_;
};
