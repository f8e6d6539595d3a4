/*
 * Draws small scenes into an offscreen surface of 128 by 128 pixels and checks the colours of
 * chosen pixels and the draw counts. The fixture makes the surface, the renderer, a camera with a
 * red background and a sun; a test adds pieces or canvas objects, calls Draw and reads the result
 * through At or AtWorld. Pixels are a snapshot, so a change to the scene shows only after another
 * Draw. Components refer to meshes, materials and sprites by address, so these live in the fixture
 * or in the test body. Where no context can be made, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/host/OffscreenSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace {
constexpr int size = 128;

// A square of side 2 * half in the x-y plane facing -z, or in the x-z plane facing +y.
Mesh Square(float half, bool flat) {
    Mesh mesh;
    for (Vector2 c : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
        mesh.vertices.push_back(flat ? Vector3(c.x * half, 0, c.y * half)
                                     : Vector3(c.x * half, c.y * half, 0));
        mesh.normals.push_back(flat ? Vector3(0, 1, 0) : Vector3(0, 0, -1));
    }
    // The corners run round the square, and the two triangles share the diagonal from corner 0 to
    // corner 2.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// Alpha is left out, so the comparisons concern the visible colour only.
struct Pixel {
    int r, g, b;
};

struct GlesRendererTest : ::testing::Test {
    std::unique_ptr<OffscreenSurface> surface;
    std::unique_ptr<GlesRenderer> renderer;
    Scene scene;
    Camera* camera = nullptr;
    Light* sun = nullptr;  // along +z, full on the squares that face the camera
    Mesh wall = Square(1, false);
    Mesh floor = Square(10, true);
    Mesh tile = Square(0.5f, true);
    Material green{"Green", Color(0, 1, 0, 1)};
    Material white{"White", Color::white()};
    std::vector<uint8_t> pixels;

    void SetUp() override {
        std::string error;
        surface = OffscreenSurface::Create(size, size, error);
        // Skipping returns from SetUp with the renderer and camera still null; the test body then
        // does not run, but TearDown does.
        if (!surface) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
        // Made after the surface, whose context the renderer needs for its GL calls.
        renderer = std::make_unique<GlesRenderer>();
        Screen::width = size;
        Screen::height = size;
        GameObject& eye = scene.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        // Red marks the places where nothing was drawn; several tests look for it to show that a
        // spot is uncovered.
        camera->backgroundColor = Color(1, 0, 0, 0);
        sun = &scene.CreateObject("Sun").AddComponent<Light>();
    }
    void TearDown() override {
        // The renderer goes first, while the context still exists for any GL objects it has to
        // delete. After a skip both pointers are null and the resets do nothing.
        renderer.reset();
        surface.reset();
    }

    // The component gets the addresses of the mesh and the material, so both must outlive the next
    // Draw. The returned reference lets a test switch shadows on and off afterwards.
    MeshRenderer& Piece(Mesh& mesh, Vector3 at, Material& material) {
        GameObject& object = scene.CreateObject("Piece");
        object.transform().localPosition = at;
        auto& r = object.AddComponent<MeshRenderer>();
        r.sharedMesh = &mesh;
        r.sharedMaterials = {&material};
        return r;
    }

    void Draw() {
        renderer->Render(scene, size, size);
        pixels = surface->ReadPixels();
    }
    // x and y from the bottom-left corner, like the screen.
    Pixel At(int x, int y) const {
        // The rows are read top first with four bytes to a pixel, so y is turned over: At(0, 0)
        // takes row 127 and starts at byte 127 * 128 * 4 = 65024. Nothing checks the range, so x
        // and y must lie from 0 to 127.
        const size_t i = (static_cast<size_t>(size - 1 - y) * size + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Pixel AtWorld(Vector3 world) const {
        // Projected with the same size that Draw renders at, so the result is in the pixels At
        // expects. The point has to be in view.
        const Vector3 p = camera->WorldToScreenPoint(world, size, size);
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// The tolerance is per channel on the scale of 0 to 255 and absorbs small differences from shading
// and rounding.
bool Near(Pixel p, Pixel q, int tolerance = 12) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

std::string Show(Pixel p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}
}  // namespace

TEST_F(GlesRendererTest, DrawsTheClearColourALitMeshAndTheCanvasOnTop) {
    Piece(wall, {0, 0, 5}, green);
    GameObject& root = scene.CreateObject("PlayerInterface");
    root.AddComponent<Canvas>();
    GameObject& box = scene.CreateObject("Box");
    box.transform().SetParent(&root.transform(), false);
    auto& rt = box.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0, 0);
    // These are canvas units, not pixels: 300 pixels would cover the whole surface, yet the centre
    // has to stay green and only the lower left corner turns blue.
    rt.sizeDelta = Vector2(300, 300);
    box.AddComponent<Image>().color = Color(0, 0, 1, 1);
    Draw();
    EXPECT_TRUE(Near(At(size / 2, size / 2), {0, 255, 0})) << Show(At(size / 2, size / 2));
    EXPECT_TRUE(Near(At(size - 4, size - 4), {255, 0, 0})) << Show(At(size - 4, size - 4));
    EXPECT_TRUE(Near(At(4, 4), {0, 0, 255})) << Show(At(4, 4));

    FramePlan plan;
    const FontAtlas font;
    // A plan built separately for the same scene must count the same draws as the renderer
    // reports. The wall makes the one scene draw and the box the one canvas draw.
    plan.Build(scene, size, size, &font);
    EXPECT_EQ(renderer->stats(), plan.stats());
    EXPECT_EQ(renderer->stats().sceneDrawCalls, 1);
    EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
}

TEST_F(GlesRendererTest, TransparentSurfacesBlendOverOpaqueOnesWhateverTheirOrder) {
    Material glass("Glass", Color(1, 1, 1, 0.5f), true);
    // Made first and nearer, still drawn after the wall; its shadow would darken the wall.
    Piece(wall, {0, 0, 3}, glass).castShadows = false;
    Piece(wall, {0, 0, 5}, green);
    Draw();
    // Half white over green gives 0.5 * 255 = 128 in red and blue, while green gets half from each
    // and stays at 255. Were the glass drawn first, the wall could not show through it like this.
    EXPECT_TRUE(Near(At(size / 2, size / 2), {128, 255, 128})) << Show(At(size / 2, size / 2));
}

TEST_F(GlesRendererTest, ShadowsFallWhereCastersAndReceiversAllowThem) {
    sun->transform().localRotation = Math::Euler(60, 0, 0);
    camera->transform().localPosition = Vector3(0, 10, 0);
    // Ten units up and looking straight down, so the ground fills the view and the shadow can be
    // read from above.
    camera->transform().localRotation = Math::Euler(90, 0, 0);
    MeshRenderer& ground = Piece(floor, {0, 0, 0}, white);
    // With the ground casting nothing, the blocker alone decides whether the shadow draw count is
    // 1 or 0.
    ground.castShadows = false;
    MeshRenderer& blocker = Piece(tile, {0, 2, -3}, white);
    // Down and forward at 60 degrees: the tile's shadow lies 2 / tan 60 further along +z.
    const Vector3 shade(0, 0, -3 + 2 / std::tan(glm::radians(60.0f)));
    const Vector3 sunny(0, 0, 3);
    struct Case {
        bool casts, receives, dark;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        blocker.castShadows = c.casts;
        ground.receiveShadows = c.receives;
        Draw();
        const Pixel lit = AtWorld(sunny), under = AtWorld(shade);
        SCOPED_TRACE(std::to_string(c.casts) + std::to_string(c.receives));
        EXPECT_GT(lit.g, 200) << Show(lit);
        if (c.dark) {
            EXPECT_LT(under.g, lit.g - 80) << Show(under);
        } else {
            EXPECT_TRUE(Near(under, lit)) << Show(under) << " vs " << Show(lit);
        }
        // The count follows the caster alone: the blocker is still drawn for shadows when the
        // ground does not receive them.
        EXPECT_EQ(renderer->stats().shadowDrawCalls, c.casts ? 1 : 0);
    }
}

TEST_F(GlesRendererTest, SkinnedMeshesFollowTheirBones) {
    Mesh skin = Square(0.5f, false);
    // All four corners hang on bone 0 with full weight, so the square moves as one piece.
    skin.boneWeights.assign(4, BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
    // An identity bind pose adds no offset of its own, so the vertices go exactly where the bone's
    // transform takes them.
    skin.bindPoses = {Matrix4x4(1)};
    GameObject& figure = scene.CreateObject("Figure");
    figure.transform().localPosition = Vector3(0, 0, 5);
    GameObject& bone = scene.CreateObject("Bone");
    bone.transform().SetParent(&figure.transform(), false);
    auto& r = figure.AddComponent<SkinnedMeshRenderer>();
    r.sharedMesh = &skin;
    r.sharedMaterials = {&green};
    r.bones = {&bone.transform()};
    Draw();
    EXPECT_TRUE(Near(AtWorld({0, 0, 5}), {0, 255, 0})) << Show(AtWorld({0, 0, 5}));
    // The square is 1 wide, so after this move it spans x from 1 to 2 and leaves its old centre
    // bare. That spot must turn red again, which it would not if the mesh followed only the
    // figure.
    bone.transform().localPosition = Vector3(1.5f, 0, 0);
    Draw();
    EXPECT_TRUE(Near(AtWorld({1.5f, 0, 5}), {0, 255, 0})) << Show(AtWorld({1.5f, 0, 5}));
    EXPECT_TRUE(Near(AtWorld({0, 0, 5}), {255, 0, 0})) << Show(AtWorld({0, 0, 5}));
}

TEST_F(GlesRendererTest, TheSkyTurnsWithItsRotationAndFogTakesTheDistance) {
    Material sky("Sky", Color(0.4f, 0.6f, 1, 1));
    RenderSettings& settings = scene.System<RenderWorld>().settings;
    settings.skybox = &sky;
    camera->clearFlags = Camera::ClearFlags::Skybox;
    // A negative pitch tilts the camera up, the opposite of the 60 degrees that turn the sun down.
    camera->transform().localRotation = Math::Euler(-40, 0, 0);
    Draw();
    const std::vector<uint8_t> before = pixels;
    const Pixel top = At(size / 2, size - 2);
    EXPECT_GT(top.b, top.r) << Show(top);  // blue, not the red clear colour
    sky.SetFloat("_Rotation", 90);
    Draw();
    int changed = 0;
    // Steps by whole pixels and compares the red byte, adding one for each that differs. More than
    // 16384 / 50 = 327 of them have to change, about two percent of the picture.
    for (size_t i = 0; i < pixels.size(); i += 4) changed += pixels[i] != before[i];
    EXPECT_GT(changed, size * size / 50);

    camera->clearFlags = Camera::ClearFlags::SolidColor;
    // The identity, so the camera looks along +z again and the wall lands in the centre.
    camera->transform().localRotation = Quaternion(1, 0, 0, 0);
    settings.fog = true;
    settings.fogColor = Color(0, 0, 1, 1);
    settings.fogStartDistance = 1;
    // The wall at distance 5 lies beyond the end of the fog, so nothing of its green may remain.
    settings.fogEndDistance = 4;
    Piece(wall, {0, 0, 5}, green);
    Draw();
    EXPECT_TRUE(Near(At(size / 2, size / 2), {0, 0, 255})) << Show(At(size / 2, size / 2));
}

TEST_F(GlesRendererTest, SpritesShowTheirPicturesTopRowFirstAndBlendByTheirAlpha) {
    // Yellow above cyan; the right column half clear.
    Sprite picture{"Picture",
                   {2, 2},
                   {255, 255, 0, 255, 255, 255, 0, 128,  //
                    0, 255, 255, 255, 0, 255, 255, 128}};
    GameObject& root = scene.CreateObject("PlayerInterface");
    root.AddComponent<Canvas>();
    GameObject& full = scene.CreateObject("Full");
    full.transform().SetParent(&root.transform(), false);
    auto& rt = full.AddComponent<RectTransform>();
    // Anchors in opposite corners and no extra size stretch the image over the whole canvas, so
    // each texel fills a quarter of the screen.
    rt.anchorMin = Vector2(0, 0);
    rt.anchorMax = Vector2(1, 1);
    rt.sizeDelta = Vector2(0, 0);
    rt.SetAnchoredPosition(Vector2(0, 0));
    Image& image = full.AddComponent<Image>();
    image.sprite = &picture;
    Draw();
    EXPECT_TRUE(Near(At(2, size - 3), {255, 255, 0})) << Show(At(2, size - 3));
    EXPECT_TRUE(Near(At(2, 2), {0, 255, 255})) << Show(At(2, 2));
    // Half clear over the red clear colour.
    EXPECT_TRUE(Near(At(size - 3, 2), {127, 128, 128})) << Show(At(size - 3, 2));

    // A picture drawn again shows, and the image colour tints it.
    picture.SetPixels(std::vector<uint8_t>(16, 255));
    image.color = Color(0, 0, 1, 1);
    Draw();
    EXPECT_TRUE(Near(At(size / 2, size / 2), {0, 0, 255})) << Show(At(size / 2, size / 2));
}

TEST_F(GlesRendererTest, AFramebufferOfNoSizeDrawsNothing) {
    Piece(wall, {0, 0, 5}, green);
    // Calls the renderer directly, because Draw passes the surface's size. The counts must equal
    // those of a fresh DrawStats.
    renderer->Render(scene, 0, 0);
    EXPECT_EQ(renderer->stats(), DrawStats{});
}

// The scene mixes meshes, a shadow, a sprite and text, so that the second draw needs the resources
// of all these kinds again.
TEST_F(GlesRendererTest, ALostContextIsGotOverByMakingEveryObjectAgain) {
    sun->shadows = true;
    sun->transform().localRotation = Math::Euler(30, 0, 0);
    Piece(wall, {0, 0, 5}, green);
    Piece(floor, {0, -1, 5}, white).castShadows = false;
    Sprite picture{"Picture", {1, 1}, {255, 255, 0, 255}};
    GameObject& root = scene.CreateObject("PlayerInterface");
    root.AddComponent<Canvas>();
    GameObject& box = scene.CreateObject("Box");
    box.transform().SetParent(&root.transform(), false);
    auto& rt = box.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0, 0);
    rt.sizeDelta = Vector2(300, 300);
    box.AddComponent<Image>().sprite = &picture;
    GameObject& caption = scene.CreateObject("Caption");
    caption.transform().SetParent(&root.transform(), false);
    auto& at = caption.AddComponent<RectTransform>();
    // The caption hangs in the upper right corner, away from the picture checked in the lower
    // left.
    at.anchorMin = at.anchorMax = at.pivot = Vector2(1, 1);
    at.sizeDelta = Vector2(600, 200);
    caption.AddComponent<Text>().text = "Go";
    Draw();
    const std::vector<uint8_t> before = pixels;
    EXPECT_TRUE(Near(At(4, 4), {255, 255, 0})) << Show(At(4, 4));

    // The first context goes with all it held; names in the next one start again from the
    // first, so anything kept from before would draw another object or none.
    renderer->ContextLost();
    surface.reset();
    std::string error;
    surface = OffscreenSurface::Create(size, size, error);
    ASSERT_TRUE(surface) << error;
    Draw();
    // Compared byte for byte without tolerance: the same scene must give the same picture in the
    // new context.
    EXPECT_EQ(pixels, before);
}
