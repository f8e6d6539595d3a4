/*
 * Turns a scene into the flat lists one frame is drawn from: mesh batches with their instances,
 * text and interface quads, light and camera matrices, and counts. Build clears the lists and runs
 * the stages in order: Gather collects drawable renderers, PlanCamera culls and sorts them for
 * each camera, PlanShadow fits the light to the first camera, the label and canvas stages append
 * quads, and Count sums up. Batches refer to ranges of shared arrays, so a stage must append its
 * entries in drawing order and leave earlier ones in place.
 */
#include "FramePlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "Light.h"
#include "Mesh.h"
#include "MeshRenderer.h"
#include "RenderWorld.h"
#include "Renderer.h"
#include "SkinnedMeshRenderer.h"
#include "TextLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText3D.h"
#include "platform/ui/Sprite.h"

namespace {
// What a component is to the planner, worked out with casts once per component type: a cast
// per component and frame costs more than all the rest of the planning.
enum class Kind : uint8_t { Other, Rect, Image, Label, Label3D, Canvas, Button, Skinned, Rigid };

Kind KindOf(const Component& component) {
    // Keyed by the type's own record; were a type to have two, each is worked out once.
    static std::unordered_map<const std::type_info*, Kind> kinds;
    auto [entry, added] = kinds.try_emplace(&typeid(component), Kind::Other);
    if (!added) return entry->second;
    const Component* c = &component;
    // The order of the tests decides the kind: a RichText3D also serves as a Label, so it must be
    // tried first or it would be planned as flat interface text.
    entry->second = dynamic_cast<const RichText3D*>(c)            ? Kind::Label3D
                    : dynamic_cast<const Label*>(c)               ? Kind::Label
                    : dynamic_cast<const RectTransform*>(c)       ? Kind::Rect
                    : dynamic_cast<const Image*>(c)               ? Kind::Image
                    : dynamic_cast<const Canvas*>(c)              ? Kind::Canvas
                    : dynamic_cast<const Button*>(c)              ? Kind::Button
                    : dynamic_cast<const SkinnedMeshRenderer*>(c) ? Kind::Skinned
                    : dynamic_cast<const MeshRenderer*>(c)        ? Kind::Rigid
                                                                  : Kind::Other;
    return entry->second;
}

// The first component of each kind on an object.
struct Parts {
    const RectTransform* rect = nullptr;
    const Image* image = nullptr;
    const Label* label = nullptr;
    const RichText3D* label3D = nullptr;
    const Canvas* canvas = nullptr;
    const Button* button = nullptr;
};

Parts PartsOf(const GameObject& object) {
    Parts parts;
    for (const auto& owned : object.components()) {
        const Component* c = owned.get();
        switch (KindOf(*c)) {
            case Kind::Rect:
                // A static_cast is enough, as KindOf has already proved the type. The null test
                // makes the first component win over later ones of its kind.
                if (!parts.rect) parts.rect = static_cast<const RectTransform*>(c);
                break;
            case Kind::Image:
                if (!parts.image) parts.image = static_cast<const Image*>(c);
                break;
            case Kind::Label:
                if (!parts.label) parts.label = static_cast<const Label*>(c);
                break;
            case Kind::Label3D:
                if (!parts.label3D) parts.label3D = static_cast<const RichText3D*>(c);
                break;
            case Kind::Canvas:
                if (!parts.canvas) parts.canvas = static_cast<const Canvas*>(c);
                break;
            case Kind::Button:
                if (!parts.button) parts.button = static_cast<const Button*>(c);
                break;
            default:
                break;
        }
    }
    return parts;
}

// A point p lies on the inner side when dot(normal, p) + offset is at least 0. With a unit normal
// that sum is a distance, which can be compared with a radius.
struct Plane {
    Vector3 normal;
    float offset;
};

// The six planes of a clip-space frustum (depth -1..1), normals pointing inwards.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
    // glm stores matrices by column, so a row takes one element from each of the four.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Written with rows,
    // r3 + r0 and r3 - r0 must both give at least 0 for the point.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(raw[i]);
        const float length = glm::length(n);
        // The offset is divided along with the normal, or the plane would shift.
        planes[static_cast<size_t>(i)] = {n / length, raw[i].w / length};
    }
    return planes;
}

// Drops a sphere when it lies wholly behind one plane: at radius 2 a distance of -1.5 stays and
// -2.5 goes. A sphere near a corner of the frustum may pass while out of view, which costs a draw
// but loses nothing visible.
bool SphereInside(const std::array<Plane, 6>& planes, const Vector3& centre, float radius) {
    for (const Plane& p : planes) {
        if (glm::dot(p.normal, centre) + p.offset < -radius) return false;
    }
    return true;
}

// The columns' lengths are the scales along the three axes. Taking the largest keeps a bounding
// sphere large enough under uneven scale: scales 1, 3 and 2 turn radius 0.5 into 1.5.
float MaxScale(const Matrix4x4& m) {
    return std::max(
        {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

// Appends four vertices, counter-clockwise from the lower left in y-up space; QuadCount relies on
// that number. The texture's v runs downwards, so the lower corners take the larger v.
void PushQuad(std::vector<QuadVertex>& out, const Matrix4x4& m, const Rect& r, const Rect& uv,
              const Color& color) {
    const Vector2 corners[4] = {r.min(), {r.max().x, r.y}, r.max(), {r.x, r.max().y}};
    const Vector2 uvs[4] = {{uv.x, uv.max().y}, uv.max(), {uv.max().x, uv.y}, uv.min()};
    for (int i = 0; i < 4; ++i)
        out.push_back({Vector3(m * Vector4(corners[i], 0, 1)), uvs[i], color});
}

// The outline first, all of it, so that no glyph's rim covers its neighbour.
void PushText(std::vector<QuadVertex>& out, const Matrix4x4& m, const FontAtlas& font,
              const Label& label, const Rect& rect) {
    const std::vector<GlyphQuad> glyphs =
        TextLayout::Lay(font, label.Runs(), label.alignment, rect);
    if (label.outlineWidth > 0) {
        // Eight copies around each glyph: a rim even on the diagonals.
        const float w = label.outlineWidth, d = w * 0.7071f;
        // The diagonal offsets are shortened so that all eight copies lie equally far out: for w =
        // 2, at (2, 0) and at about (1.41, 1.41).
        const Vector2 around[8] = {{w, 0}, {-w, 0}, {0, w},  {0, -w},
                                   {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const Vector2& offset : around) {
            for (const GlyphQuad& q : glyphs) {
                Color rim = label.outlineColor;
                // The rim fades with its glyph: an outline alpha of 0.8 on text of alpha 0.5 gives
                // 0.4.
                rim.a *= q.color.a;
                const Rect at{q.position.x + offset.x, q.position.y + offset.y, q.position.width,
                              q.position.height};
                PushQuad(out, m, at, q.uv, rim);
            }
        }
    }
    for (const GlyphQuad& q : glyphs) PushQuad(out, m, q.position, q.uv, q.color);
}

// Appends a quad range to the batches, joining the last batch when it has the same texture.
void AddToBatches(std::vector<QuadBatch>& batches, const Sprite* sprite, int firstQuad,
                  int quadCount) {
    if (quadCount == 0) return;
    // Only the last batch may grow, since joining an earlier one would change what is drawn over
    // what. The ranges must also touch: quads 0 to 2 can be extended by a range that starts at 3.
    if (!batches.empty() && batches.back().sprite == sprite &&
        batches.back().firstQuad + batches.back().quadCount == firstQuad) {
        batches.back().quadCount += quadCount;
        return;
    }
    batches.push_back({sprite, firstQuad, quadCount});
}

int QuadCount(const std::vector<QuadVertex>& quads) {
    return static_cast<int>(quads.size() / 4);
}
}  // namespace

// Returns the cached bounds and fallback normals of a mesh, keyed by its address. They are worked
// out again when the number of vertices or indices differs from the stored one; an edit that keeps
// both numbers keeps the cached values.
const FramePlan::MeshInfo& FramePlan::Info(const Mesh& mesh) {
    MeshInfo& info = meshes_[&mesh];
    // A new entry (both counts 0) of an empty mesh rightly stays not drawable.
    if (info.vertexCount == mesh.vertices.size() && info.indexCount == mesh.indices.size())
        return info;
    info.vertexCount = mesh.vertices.size();
    info.indexCount = mesh.indices.size();
    info.drawable = !mesh.vertices.empty() && !mesh.indices.empty() && mesh.Problem().empty();
    // The bounds may be stale or unset here, so callers must test drawable before they use them,
    // as Gather does.
    if (!info.drawable) return info;
    Vector3 low = mesh.vertices.front(), high = low;
    for (const Vector3& v : mesh.vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    info.centre = (low + high) * 0.5f;
    // Half the diagonal of the bounding box reaches every vertex from its centre: a box of 2 x 2 x
    // 1 has a diagonal of 3 and a radius of 1.5.
    info.radius = glm::length(high - low) * 0.5f;
    // Made just for meshes that bring no normals; Place makes the same test to choose between the
    // two lists.
    info.smoothNormals = mesh.normals.empty() ? SmoothNormals(mesh) : std::vector<Vector3>{};
    return info;
}

std::vector<Vector3> SmoothNormals(const Mesh& mesh) {
    std::vector<Vector3> normals(mesh.vertices.size(), Vector3(0));
    // Written as i + 2 < size so that an empty list does not wrap below zero and one or two
    // leftover indices are ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // Left unnormalized on purpose: its length is twice the triangle's area, so large faces
        // weigh more in the shared vertices' normals.
        const Vector3 face =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex used by no triangle, or by faces that cancel out, has a zero sum that cannot be
    // normalized, so it points up instead.
    for (Vector3& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
    return normals;
}

// Appends a copy of a rigid item's mesh, already in world space, to the shared vertex and index
// arrays, and lengthens the batch's index range to cover it. The batch must be the one whose range
// ends at the current end of placedIndices, as Emit ensures.
void FramePlan::Place(const Item& item, MeshBatch& batch) {
    const Mesh& mesh = *item.mesh;
    // Gather has called Info for each item's mesh, so the entry exists; at() would throw
    // otherwise.
    const MeshInfo& info = meshes_.at(&mesh);
    const std::vector<Vector3>& normals = mesh.normals.empty() ? info.smoothNormals : mesh.normals;
    const Matrix4x4& model = item.instance.model;
    // Normals need the inverse transpose to stay perpendicular under uneven scale: where x is
    // stretched by 2, a normal's x is halved.
    const glm::mat3 toNormal = glm::transpose(glm::inverse(glm::mat3(model)));
    const uint32_t base = static_cast<uint32_t>(placedVertices.size());
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vector3 n = toNormal * normals[v];
        placedVertices.push_back({Vector3(model * Vector4(mesh.vertices[v], 1)),
                                  glm::length(n) > 0 ? glm::normalize(n) : n, item.instance.color,
                                  item.instance.shading});
    }
    // Mesh indices count from the mesh's own first vertex: with 100 vertices placed before it,
    // index 2 becomes 102.
    for (uint32_t index : mesh.indices) placedIndices.push_back(base + index);
    batch.indexCount += static_cast<int>(mesh.indices.size());
}

// Fills items_ with one entry for each active renderer that has a drawable mesh. Cameras and the
// shadow pass then refer to items by index, so the list must not change until they are done.
void FramePlan::Gather(Scene& scene) {
    items_.clear();
    const RenderWorld* world = scene.FindSystem<RenderWorld>();
    if (!world) return;
    for (const Renderer* renderer : world->renderers()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const Kind kind = KindOf(*renderer);
        const auto* skin =
            kind == Kind::Skinned ? static_cast<const SkinnedMeshRenderer*>(renderer) : nullptr;
        const Mesh* mesh = skin ? skin->sharedMesh
                           : kind == Kind::Rigid
                               ? static_cast<const MeshRenderer*>(renderer)->sharedMesh
                               : nullptr;
        if (!mesh) continue;
        const MeshInfo& info = Info(*mesh);
        if (!info.drawable) continue;
        // The first material colours the whole mesh; without one it is white, opaque and dull.
        const Material* material =
            renderer->sharedMaterials.empty() ? nullptr : renderer->sharedMaterials.front();
        Item item{};
        item.renderer = renderer;
        item.mesh = mesh;
        item.skin = skin;
        item.layer = renderer->gameObject().layer;
        item.transparent = material && material->transparent;
        item.castShadows = renderer->castShadows;
        const Matrix4x4 placement = renderer->transform().localToWorldMatrix();
        item.centre = Vector3(placement * Vector4(info.centre, 1));
        // A posed skeleton may reach past the bind pose's bounds.
        item.radius = info.radius * MaxScale(placement) * (skin ? 2.0f : 1.0f);
        // Skinned vertices with no bone weight stay rigid with this placement.
        item.instance.model = placement;
        item.instance.color = material ? material->color : Color::white();
        // An opaque item ignores its material's alpha, so a colour of alpha 0.5 is still drawn
        // solid unless the material is marked transparent.
        if (!item.transparent) item.instance.color.a = 1;
        item.instance.shading =
            Vector4(renderer->receiveShadows ? 1 : 0,
                    material ? std::clamp(material->GetFloat("_Glossiness"), 0.0f, 1.0f) : 0,
                    material ? std::clamp(material->GetFloat("_Emission"), 0.0f, 1.0f) : 0, 0);
        items_.push_back(item);
    }
}

// Appends the chosen items to instances in the given order and groups neighbours that share a
// rigid mesh. Items with meshes A, A, B make two batches, the first with two instances; A, B, A
// make three. A skinned item gets a batch of its own and no placed vertices. An item seen by
// several passes is emitted again for each.
void FramePlan::Emit(const std::vector<int>& chosen, std::vector<MeshBatch>& out) {
    for (int index : chosen) {
        const Item& item = items_[static_cast<size_t>(index)];
        const int next = static_cast<int>(instances.size());
        instances.push_back(item.instance);
        // The range test keeps a batch's instances consecutive, as firstInstance and a count can
        // describe nothing else.
        if (!item.skin && !out.empty() && !out.back().skin && out.back().mesh == item.mesh &&
            out.back().firstInstance + out.back().instanceCount == next) {
            ++out.back().instanceCount;
        } else {
            // The index count starts at 0 and the range at the present end of placedIndices; Place
            // adds to it right after.
            out.push_back(
                {item.mesh, item.skin, next, 1, static_cast<int>(placedIndices.size()), 0});
        }
        if (!item.skin) Place(item, out.back());
    }
}

void FramePlan::PlanCamera(const Camera& camera) {
    CameraPlan& plan = cameras.emplace_back();
    plan.camera = &camera;
    plan.view = camera.worldToCameraMatrix();
    // Build returns early for a height of 0, so this division is sound.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    plan.projection = camera.ProjectionMatrix(aspect);
    plan.position = camera.transform().position();
    plan.clear = camera.clearFlags;
    plan.background = camera.backgroundColor;
    plan.sky = camera.clearFlags == Camera::ClearFlags::Skybox && settings.skybox;
    const auto planes = FrustumPlanes(plan.projection * plan.view);

    // Another name for the shared scratch list: it holds the opaque items first, then is refilled
    // with the transparent ones, and PlanShadow uses it again later.
    std::vector<int>& opaque = chosen_;
    opaque.clear();
    // Indexed by item, not by place in the list. Only visible opaque items are written, and the
    // comparison below reads no others, so values left from another camera do no harm.
    depths_.resize(items_.size());
    std::vector<std::pair<float, int>> transparent;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!camera.DrawsLayer(item.layer) || !SphereInside(planes, item.centre, item.radius))
            continue;
        const float depth = (plan.view * Vector4(item.centre, 1)).z;
        if (item.transparent) {
            transparent.emplace_back(depth, static_cast<int>(i));
        } else {
            depths_[i] = depth;
            opaque.push_back(static_cast<int>(i));
        }
    }
    // Rigid pieces of one mesh side by side, so that each mesh is one call; within it near to
    // far, so that a piece hidden behind a nearer one is not shaded.
    std::stable_sort(opaque.begin(), opaque.end(), [&](int a, int b) {
        const Item& x = items_[static_cast<size_t>(a)];
        const Item& y = items_[static_cast<size_t>(b)];
        if ((x.skin != nullptr) != (y.skin != nullptr)) return x.skin == nullptr;
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        return depths_[static_cast<size_t>(a)] < depths_[static_cast<size_t>(b)];
    });
    Emit(opaque, plan.opaque);
    // Far to near, because blending needs what lies behind to be drawn already. Depth outranks
    // mesh here, so equal meshes share a batch only when they happen to be neighbours.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    opaque.clear();
    for (const auto& t : transparent) opaque.push_back(t.second);
    Emit(opaque, plan.transparent);
}

void FramePlan::PlanShadow(const CameraPlan& first) {
    // A sphere around the near part of the first camera's view: its size does not change as the
    // camera turns, and its centre snaps to whole texels, so shadow edges do not crawl.
    const Matrix4x4 toWorld = glm::inverse(first.view);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float near = first.camera->nearClipPlane;
    // Shadows cover shadowDistance from the near plane, or up to the far plane if that is closer.
    const float far = std::min(first.camera->farClipPlane, near + quality.shadowDistance);
    const float tanY = std::tan(glm::radians(first.camera->fieldOfView) / 2);
    const float tanX = tanY * aspect;
    const float middle = (near + far) / 2;
    const Vector3 centreView(0, 0, middle);
    // The far corners are the farthest points of this part of the view from its middle: the near
    // ones are as far along z but less far sideways. One of them therefore sets the radius.
    const float radius = glm::length(Vector3(tanX * far, tanY * far, far) - centreView);
    const Vector3 centre = Vector3(toWorld * Vector4(centreView, 1));

    const Vector3 z = glm::normalize(light.direction);
    // With the light almost straight up or down, the cross product with the y axis would be close
    // to zero and the x axis unstable, so z serves as up.
    const Vector3 up = std::abs(z.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 x = glm::normalize(glm::cross(up, z));
    const Vector3 y = glm::cross(z, x);
    Matrix4x4 view(1);
    for (int c = 0; c < 3; ++c) {
        // The axes become the rows of a pure rotation with no translation, so the texel grid used
        // for snapping stays fixed in the world while the camera moves.
        view[c][0] = x[c];
        view[c][1] = y[c];
        view[c][2] = z[c];
    }
    Vector3 c = Vector3(view * Vector4(centre, 1));
    // A radius of 32 on a map of 2048 gives a texel of 0.03125, and a centre at x = 1.05 then
    // snaps down to 33 texels, 1.03125.
    const float texel = 2 * radius / static_cast<float>(quality.shadowMapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters between the light and the view sphere still throw shadows into it.
    const float reach = 4 * radius;
    // The light travels along +z, so the box reaches four radii back toward the light and one
    // radius past the centre.
    const Matrix4x4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius,
                                                 c.y + radius, c.z - reach, c.z + radius);
    light.viewProjection = projection * view;
    const auto planes = FrustumPlanes(light.viewProjection);

    chosen_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // The first camera's mask decides for the whole frame: a layer it does not draw casts no
        // shadow in the other cameras either.
        if (!item.castShadows || !first.camera->DrawsLayer(item.layer) ||
            !SphereInside(planes, item.centre, item.radius))
            continue;
        chosen_.push_back(static_cast<int>(i));
    }
    // Grouped by mesh alone, as the order of depth does not change a shadow map.
    std::stable_sort(chosen_.begin(), chosen_.end(), [&](int a, int b) {
        const Item& p = items_[static_cast<size_t>(a)];
        const Item& q = items_[static_cast<size_t>(b)];
        if ((p.skin != nullptr) != (q.skin != nullptr)) return p.skin == nullptr;
        return p.mesh < q.mesh;
    });
    Emit(chosen_, light.casters);
}

void FramePlan::PlanLabels(Scene& scene, const FontAtlas& font) {
    struct Found {
        const RichText3D* label;
        Matrix4x4 placement;
    };
    std::vector<Found> found;
    // The lambda receives itself as an argument in order to recurse. An inactive object ends the
    // walk there, so its children are skipped too.
    auto visit = [&](auto& self, const Transform& t, const Matrix4x4& parent) -> void {
        const GameObject& go = t.gameObject();
        if (!go.activeSelf()) return;
        const Matrix4x4 m = parent * t.localMatrix();
        if (const RichText3D* label = PartsOf(go).label3D; label && label->enabled)
            found.push_back({label, m});
        for (const Transform* child : t.children()) self(self, *child, m);
    };
    for (const Transform* root : scene.rootTransforms()) {
        // Roots with a canvas belong to PlanCanvases, so no label is planned twice.
        if (!PartsOf(root->gameObject()).canvas) visit(visit, *root, Matrix4x4(1));
    }
    for (CameraPlan& plan : cameras) {
        std::vector<std::pair<float, size_t>> order;
        for (size_t i = 0; i < found.size(); ++i) {
            if (!plan.camera->DrawsLayer(found[i].label->gameObject().layer)) continue;
            // Column 3 of the placement is the label's origin in world space. Labels whose origin
            // is level with the camera or behind it are dropped.
            const float depth = (plan.view * found[i].placement[3]).z;
            if (depth > 0) order.emplace_back(depth, i);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // Each camera appends its own sorted copy of the quads; the count is taken from the list
        // afterwards because outlines multiply the quads per glyph.
        plan.labels.firstQuad = QuadCount(worldQuads);
        for (const auto& [depth, i] : order) {
            const RichText3D& label = *found[i].label;
            const auto* rt = label.GetComponent<RectTransform>();
            PushText(worldQuads, found[i].placement, font, label, rt ? rt->rect() : Rect{});
        }
        plan.labels.quadCount = QuadCount(worldQuads) - plan.labels.firstQuad;
    }
}

void FramePlan::PlanCanvases(Scene& scene, const FontAtlas* font) {
    // Walks a canvas depth first, parents before children and an image before the label on the
    // same object, since later quads cover earlier ones. An object without a RectTransform draws
    // nothing but still passes its placement and dimming on.
    auto visit = [&](auto& self, const Transform& t, const Matrix4x4& parent, bool dimmed) -> void {
        const GameObject& go = t.gameObject();
        if (!go.activeSelf()) return;
        const Matrix4x4 m = parent * t.localMatrix();
        const Parts parts = PartsOf(go);
        const Button* button = parts.button;
        // Once set, this holds for everything below the button. A button component that is itself
        // disabled does not dim.
        dimmed = dimmed || (button && button->enabled && !button->interactable);
        if (const RectTransform* rt = parts.rect) {
            const Rect rect = rt->rect();
            const Image* image = parts.image;
            if (image && image->enabled && image->color.a > 0) {
                Color color = image->color;
                if (dimmed) {
                    const Color& tint = Button::disabledTint;
                    color = {color.r * tint.r, color.g * tint.g, color.b * tint.b,
                             color.a * tint.a};
                }
                const Rect drawn = rt->drawnRect();
                const int first = QuadCount(uiQuads);
                if (image->sprite && image->sprite->HasPixels()) {
                    std::array<SpriteSlice, 9> slices;
                    const int count = image->sprite->Slice(drawn, slices);
                    for (int i = 0; i < count; ++i) {
                        const SpriteSlice& slice = slices[static_cast<size_t>(i)];
                        PushQuad(uiQuads, m, slice.position, slice.uv, color);
                    }
                    AddToBatches(uiBatches, image->sprite, first, count);
                } else {
                    // A rect of zero size makes all four corners sample the centre of the white
                    // block, so the colour comes out flat. The null sprite is also the key for
                    // text, so plain images and labels that follow each other share a batch.
                    const float u = font ? font->whiteU() : 0, v = font ? font->whiteV() : 0;
                    PushQuad(uiQuads, m, drawn, Rect{u, v, 0, 0}, color);
                    AddToBatches(uiBatches, nullptr, first, 1);
                }
            }
            const Label* label = parts.label;
            if (font && label && label->enabled) {
                const int first = QuadCount(uiQuads);
                PushText(uiQuads, m, *font, *label, rect);
                AddToBatches(uiBatches, nullptr, first, QuadCount(uiQuads) - first);
            }
        }
        for (const Transform* child : t.children()) self(self, *child, m, dimmed);
    };
    for (const Transform* root : scene.rootTransforms()) {
        if (PartsOf(root->gameObject()).canvas) visit(visit, *root, Matrix4x4(1), false);
    }
}

void FramePlan::Count() {
    stats_ = {};
    auto add = [&](const std::vector<MeshBatch>& batches, int& calls, bool objects) {
        for (const MeshBatch& b : batches) {
            ++calls;
            // A batch of 5 instances of a mesh with 36 indices counts 36 / 3 * 5 = 60 triangles.
            stats_.triangles += static_cast<int>(b.mesh->indices.size() / 3) * b.instanceCount;
            if (objects) stats_.objects += b.instanceCount;
        }
    };
    // Casters are left out of the object count, which covers what the cameras draw.
    add(light.casters, stats_.shadowDrawCalls, false);
    for (const CameraPlan& plan : cameras) {
        if (plan.sky) {
            ++stats_.sceneDrawCalls;
            // The sky counts as one call and one triangle.
            ++stats_.triangles;
        }
        add(plan.opaque, stats_.sceneDrawCalls, true);
        add(plan.transparent, stats_.sceneDrawCalls, true);
        if (plan.labels.quadCount > 0) {
            ++stats_.sceneDrawCalls;
            stats_.triangles += 2 * plan.labels.quadCount;
        }
    }
    for (const QuadBatch& b : uiBatches) {
        ++stats_.uiDrawCalls;
        stats_.triangles += 2 * b.quadCount;
    }
    stats_.drawCalls = stats_.shadowDrawCalls + stats_.sceneDrawCalls + stats_.uiDrawCalls;
}

// Plans a whole frame, replacing the previous plan. With a width or height of 0 or less it stops
// after clearing, so the lists, light and counts are empty.
void FramePlan::Build(Scene& scene, int w, int h, const FontAtlas* font, const RenderQuality& q) {
    width = w;
    height = h;
    quality = q;
    cameras.clear();
    instances.clear();
    placedVertices.clear();
    placedIndices.clear();
    worldQuads.clear();
    uiQuads.clear();
    uiBatches.clear();
    light = {};
    stats_ = {};
    if (w <= 0 || h <= 0) return;
    RenderWorld* world = scene.FindSystem<RenderWorld>();
    settings = world ? world->settings : RenderSettings{};
    skyColor = settings.SkyColor();
    skyRotation = settings.skybox ? settings.skybox->GetFloat("_Rotation") : 0;
    if (world) {
        for (const Light* l : world->lights()) {
            // The first active light in the list is used and later ones are ignored; without one,
            // light.present keeps its default.
            if (!l->isActiveAndEnabled()) continue;
            light.present = true;
            light.direction = l->direction();
            light.color = Color(l->color.r * l->intensity, l->color.g * l->intensity,
                                l->color.b * l->intensity, 1);
            light.shadows = l->shadows;
            break;
        }
    }
    Gather(scene);
    if (world) {
        for (const Camera* camera : world->CamerasInDrawOrder()) PlanCamera(*camera);
    }
    // PlanShadow fits its volume to a camera, so without one there are no shadows. It runs after
    // the loop above, when cameras no longer grows and the reference to its front stays valid.
    light.shadows = light.shadows && !cameras.empty();
    if (light.shadows) PlanShadow(cameras.front());
    if (font && font->ok()) PlanLabels(scene, *font);
    // The interface is sized by the host's screen when that is known, and otherwise by the surface
    // being drawn.
    uiSize = Screen::width > 0 && Screen::height > 0 ? Vector2(Screen::width, Screen::height)
                                                     : Vector2(w, h);
    PlanCanvases(scene, font);
    // Last, because it reads the batches and quad ranges of all the stages before it.
    Count();
}
