/*
 * Checks the plan built from a scene before anything is drawn: which cameras, batches, instances,
 * shadow casters, labels and UI quads it holds, and in what order. A test fills the fixture's
 * scene, calls Build and reads the plan; batches refer to ranges in arrays shared by the whole
 * plan, so most checks go from a batch to its range. Building again replaces the earlier plan,
 * which several tests use to see that a switched-off object leaves nothing behind. CanvasPlanTest
 * adds a canvas and the helpers that fill it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText3D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace {
Mesh Triangle(float size = 1) {
    Mesh mesh;
    mesh.vertices = {{-size, 0, 0}, {size, 0, 0}, {0, size, 0}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

const FontAtlas& Font() {
    static const FontAtlas font;
    return font;
}

// The meshes a and b have equal contents but different addresses, so a test can tell that batches
// go by the mesh object and not by its shape.
struct FramePlanTest : ::testing::Test {
    Scene scene;
    Mesh a = Triangle(), b = Triangle();
    // The alpha of 0.3 is deliberate bait: without the transparent flag it must not make the
    // material see-through.
    Material red{"Red", {1, 0, 0, 0.3f}};
    Material glass{"Glass", {0, 0, 1, 0.5f}, true};
    Camera* camera = nullptr;
    FramePlan plan;

    void SetUp() override {
        GameObject& eye = scene.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        // A solid clear keeps the sky out of the draw counts; the sky test sets its own flags.
        camera->clearFlags = Camera::ClearFlags::SolidColor;
    }

    // Without a material the renderer's list is left alone. The returned reference lets a test
    // change the renderer further before Build reads it.
    MeshRenderer& Piece(Mesh& mesh, Vector3 at, Material* material = nullptr, int layer = 0) {
        GameObject& object = scene.CreateObject("Piece");
        object.layer = layer;
        object.transform().localPosition = at;
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.sharedMesh = &mesh;
        if (material) renderer.sharedMaterials = {material};
        return renderer;
    }

    void Build() { plan.Build(scene, 400, 800, &Font()); }
    // For tests with a single camera. The result refers into the plan, so it has to be fetched
    // again after another Build.
    const CameraPlan& Only() {
        EXPECT_EQ(plan.cameras.size(), 1u);
        return plan.cameras.front();
    }
};
}  // namespace

TEST_F(FramePlanTest, OpaquePiecesOfOneMeshAreOneInstancedBatchWithTheirOwnColours) {
    std::vector<MeshRenderer*> ofA;
    for (int i = 0; i < 6; ++i) {
        ofA.push_back(&Piece(a, {i - 3.0f, 0, 10}, &red));
        // The two meshes are created in turn, so the pieces of one mesh are not neighbours in
        // creation order and still have to be gathered.
        Piece(b, {i - 3.0f, 2, 12});
    }
    // Asking for material() gives this renderer a material of its own: the other five, which share
    // red, keep their colour. The tint does not split the batch, because colour is stored per
    // instance.
    ofA[2]->material().color = Color(0, 1, 0, 1);
    Build();
    const CameraPlan& view = Only();
    ASSERT_EQ(view.opaque.size(), 2u);
    EXPECT_TRUE(view.transparent.empty());
    // The order of opaque batches is not part of the promise, so the right one is looked up by
    // mesh.
    const MeshBatch& batchA = view.opaque[0].mesh == &a ? view.opaque[0] : view.opaque[1];
    ASSERT_EQ(batchA.instanceCount, 6);
    std::vector<Color> colours;
    for (int i = 0; i < 6; ++i)
        colours.push_back(plan.instances[static_cast<size_t>(batchA.firstInstance + i)].color);
    // An opaque material draws opaque whatever its alpha; the tinted instance keeps its tint.
    EXPECT_EQ(std::count(colours.begin(), colours.end(), Color(1, 0, 0, 1)), 5);
    EXPECT_EQ(std::count(colours.begin(), colours.end(), Color(0, 1, 0, 1)), 1);
    // The fourth column of the model matrix is the translation; the first instance is the first
    // piece created, at x = -3.
    const InstanceData& first = plan.instances[static_cast<size_t>(batchA.firstInstance)];
    EXPECT_EQ(Vector3(first.model[3]), Vector3(-3, 0, 10));
    EXPECT_EQ(plan.stats().sceneDrawCalls, 2);
    EXPECT_EQ(plan.stats().objects, 12);
    EXPECT_EQ(plan.stats().triangles, 12);
}

TEST_F(FramePlanTest, OnlyDrawableRenderersAreDrawn) {
    Mesh broken = Triangle();
    // Index 7 points past the three vertices, and one bad index rules out the whole mesh.
    broken.indices = {0, 1, 7};
    Mesh empty;
    Piece(a, {0, 0, 10});
    Piece(a, {0, 0, 10}).enabled = false;
    Piece(a, {0, 0, 10}).gameObject().SetActive(false);
    Piece(broken, {0, 0, 10});
    Piece(empty, {0, 0, 10});
    Piece(a, {0, 0, 10}).sharedMesh = nullptr;
    Piece(a, {0, 0, -10});   // behind the camera
    Piece(a, {500, 0, 10});  // far to the side
    Piece(a, {0, 0, 2000});  // past the far plane
    Piece(a, {0, 0, 10}, nullptr, 3);
    camera->cullingMask = ~(1u << 3);
    Build();
    ASSERT_EQ(Only().opaque.size(), 1u);
    // The batch count alone would not show a piece wrongly let through, since most of the rejected
    // ones use mesh a and would join this batch. The instance count does.
    EXPECT_EQ(Only().opaque[0].instanceCount, 1);
    EXPECT_EQ(plan.instances[0].color, Color::white());  // no material draws white
}

TEST_F(FramePlanTest, CamerasDrawTheirLayersInDepthOrder) {
    GameObject& preview = scene.CreateObject("Preview");
    Camera& second = preview.AddComponent<Camera>();
    second.depth = 1;
    // The two masks are complements, so each piece shows up in exactly one camera's lists.
    second.cullingMask = 1u << 5;
    second.clearFlags = Camera::ClearFlags::Depth;
    camera->cullingMask = ~(1u << 5);
    camera->depth = 0;
    Piece(a, {0, 0, 10});
    Piece(b, {0, 0, 10}, nullptr, 5);
    Build();
    ASSERT_EQ(plan.cameras.size(), 2u);
    EXPECT_EQ(plan.cameras[0].camera, camera);
    EXPECT_EQ(plan.cameras[1].camera, &second);
    ASSERT_EQ(plan.cameras[0].opaque.size(), 1u);
    EXPECT_EQ(plan.cameras[0].opaque[0].mesh, &a);
    ASSERT_EQ(plan.cameras[1].opaque.size(), 1u);
    EXPECT_EQ(plan.cameras[1].opaque[0].mesh, &b);
    EXPECT_EQ(plan.cameras[1].clear, Camera::ClearFlags::Depth);

    // An inactive object's camera is dropped as a whole, along with the batches it would have had.
    preview.SetActive(false);
    Build();
    EXPECT_EQ(plan.cameras.size(), 1u);
}

TEST_F(FramePlanTest, TransparentPiecesComeBackToFrontAfterTheOpaqueOnes) {
    // Far, near, middle; the two far ones share a mesh but have a nearer one between them.
    Piece(a, {0, 0, 30}, &glass);
    Piece(a, {0, 0, 10}, &glass);
    Piece(b, {0, 0, 20}, &glass);
    Piece(a, {0, 0, 25}, &glass);
    // Uses the same mesh as the glass pieces and stands between two of them in depth, yet it goes
    // to the opaque list and does not break their order.
    Piece(a, {0, 0, 15}, &red);
    Build();
    const CameraPlan& view = Only();
    ASSERT_EQ(view.opaque.size(), 1u);
    // a at 30 and 25 side by side in depth order: one batch; then b at 20; then a at 10.
    ASSERT_EQ(view.transparent.size(), 3u);
    EXPECT_EQ(view.transparent[0].mesh, &a);
    EXPECT_EQ(view.transparent[0].instanceCount, 2);
    EXPECT_EQ(view.transparent[1].mesh, &b);
    EXPECT_EQ(view.transparent[2].mesh, &a);
    // Walks the batches and their instances in drawing order and reads each depth from the
    // translation, so it checks the order inside a batch as well as between batches.
    std::vector<float> depths;
    for (const MeshBatch& batch : view.transparent) {
        for (int i = 0; i < batch.instanceCount; ++i)
            depths.push_back(
                plan.instances[static_cast<size_t>(batch.firstInstance + i)].model[3].z);
    }
    EXPECT_EQ(depths, (std::vector<float>{30, 25, 20, 10}));
    // Unlike an opaque material, a transparent one passes its alpha on to the instance.
    EXPECT_FLOAT_EQ(plan.instances[static_cast<size_t>(view.transparent[0].firstInstance)].color.a,
                    0.5f);
}

// Casting and receiving are separate flags: casting decides who enters the light's own list,
// receiving is a number carried by each instance.
TEST_F(FramePlanTest, ShadowCastersFollowTheirFlagsAndReceiversAreMarked) {
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().localRotation = Math::Euler(50, -30, 0);
    Light& light = sun.AddComponent<Light>();
    MeshRenderer& caster = Piece(a, {0, 0, 10});
    MeshRenderer& ghost = Piece(a, {1, 0, 10});
    ghost.castShadows = false;
    ghost.receiveShadows = false;
    // It would cast if layers were ignored; the single caster batch checked below shows that a
    // piece hidden from the camera throws no shadow.
    Piece(b, {0, 0, 10}, nullptr, 5).castShadows = true;  // a layer the camera does not draw
    camera->cullingMask = ~(1u << 5);
    Build();
    ASSERT_TRUE(plan.light.shadows);
    ASSERT_EQ(plan.light.casters.size(), 1u);
    EXPECT_EQ(plan.light.casters[0].mesh, &a);
    EXPECT_EQ(plan.light.casters[0].instanceCount, 1);
    EXPECT_EQ(plan.stats().shadowDrawCalls, 1);
    // The caster stands inside the shadow map's box.
    const Vector4 clip = plan.light.viewProjection * Vector4(caster.transform().position(), 1);
    // Each clip coordinate is held to -1 to 1 without dividing by w, which fits the parallel
    // projection of a directional light, where w stays 1.
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(clip[i]), 1.0f) << i;

    // Both pieces share a batch in spite of their different flags: 1 marks a receiver and 0 the
    // other. Sorting drops any dependence on instance order.
    std::vector<float> received;
    for (int i = 0; i < Only().opaque[0].instanceCount; ++i)
        received.push_back(
            plan.instances[static_cast<size_t>(Only().opaque[0].firstInstance + i)].shading.x);
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, (std::vector<float>{0, 1}));

    // The earlier build left a caster behind, so this also shows that the rebuild clears the list.
    light.shadows = false;
    Build();
    EXPECT_FALSE(plan.light.shadows);
    EXPECT_TRUE(plan.light.casters.empty());
    EXPECT_EQ(plan.stats().shadowDrawCalls, 0);
}

TEST_F(FramePlanTest, TheLightIsTheFirstLiveOneTimesItsIntensity) {
    GameObject& off = scene.CreateObject("Off");
    // Comes first in the scene but sits on an inactive object, so the search has to pass over it.
    off.AddComponent<Light>();
    off.SetActive(false);
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().localRotation = Math::Euler(90, 0, 0);
    Light& light = sun.AddComponent<Light>();
    light.color = Color(1, 0.5f, 0.25f, 1);
    light.intensity = 2;
    Build();
    ASSERT_TRUE(plan.light.present);
    // Intensity multiplies red, green and blue but not alpha, and the result may exceed 1: 1 x 2 =
    // 2.
    EXPECT_EQ(plan.light.color, Color(2, 1, 0.5f, 1));
    EXPECT_NEAR(plan.light.direction.y, -1, 1e-5f);  // straight down
}

TEST_F(FramePlanTest, SkinnedRenderersAreEachTheirOwnBatch) {
    Mesh skin = Triangle();
    // Each vertex follows bone 0 with full weight, the smallest valid skin; the bind pose and the
    // bone list below each have the one matching entry.
    skin.boneWeights.assign(3, BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
    skin.bindPoses = {Matrix4x4(1)};
    for (int i = 0; i < 3; ++i) {
        GameObject& figure = scene.CreateObject("Figure");
        figure.transform().localPosition = Vector3(i, 0, 10);
        auto& renderer = figure.AddComponent<SkinnedMeshRenderer>();
        renderer.sharedMesh = &skin;
        renderer.bones = {&figure.transform()};
    }
    Piece(a, {0, 0, 10});
    Build();
    const CameraPlan& view = Only();
    // Three figures share a mesh but not their bones, so they cannot be instances of one batch: 1
    // rigid + 3 skinned = 4.
    ASSERT_EQ(view.opaque.size(), 4u);
    EXPECT_EQ(view.opaque[0].skin, nullptr);  // the rigid batch first, then one per figure
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NE(view.opaque[i].skin, nullptr);
        EXPECT_EQ(view.opaque[i].instanceCount, 1);
    }
}

// Two conditions must hold together, the camera's clear flag and a skybox in the scene's settings;
// the rows break one at a time.
TEST_F(FramePlanTest, TheSkyIsDrawnForSkyboxCamerasWhenTheSceneHasOne) {
    Material sky("Sky", Color(0.5f, 0.7f, 1, 1));
    sky.SetFloat("_Rotation", 33);
    struct Case {
        Camera::ClearFlags clear;
        bool withSky;
        bool drawn;
    } cases[] = {
        {Camera::ClearFlags::Skybox, true, true},
        {Camera::ClearFlags::Skybox, false, false},
        {Camera::ClearFlags::SolidColor, true, false},
        {Camera::ClearFlags::Depth, true, false},
    };
    for (const Case& c : cases) {
        camera->clearFlags = c.clear;
        scene.System<RenderWorld>().settings.skybox = c.withSky ? &sky : nullptr;
        Build();
        EXPECT_EQ(Only().sky, c.drawn);
        // The scene holds no pieces, so the sky is the only thing that can be counted.
        EXPECT_EQ(plan.stats().sceneDrawCalls, c.drawn ? 1 : 0);
    }
    // The last row left the camera clearing depth only, so the sky has to be asked for again
    // before its values are read.
    camera->clearFlags = Camera::ClearFlags::Skybox;
    scene.System<RenderWorld>().settings.skybox = &sky;
    Build();
    EXPECT_FLOAT_EQ(plan.skyRotation, 33);
    EXPECT_EQ(plan.skyColor, sky.color);
}

TEST_F(FramePlanTest, LabelsInTheWorldAreOneBatchPerCameraThatSeesThem) {
    GameObject& label = scene.CreateObject("Label");
    label.transform().localPosition = Vector3(0, 0, 10);
    label.transform().localScale = Vector3(0.05f);
    RichText3D& text = label.AddComponent<RichText3D>();
    // The tags colour the text but make no quads: two visible characters, so two quads of four
    // vertices.
    text.text = "x<color=#FF0000>2</color>";
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<RichText3D>().text = "no";
    hidden.SetActive(false);
    Build();
    const CameraPlan& view = Only();
    ASSERT_EQ(view.labels.quadCount, 2);
    EXPECT_EQ(plan.worldQuads.size(), 8u);
    // Centred on the label's origin, in world units scaled by its transform.
    for (const QuadVertex& v : plan.worldQuads) {
        EXPECT_NEAR(v.position.z, 10, 1e-4f);
        EXPECT_LT(std::abs(v.position.x), 2.0f);
    }
    // Vertex 4 opens the second quad, the character inside the colour tag.
    EXPECT_EQ(plan.worldQuads[4].color, Color(1, 0, 0, 1));
    EXPECT_EQ(plan.stats().sceneDrawCalls, 1);

    label.layer = 4;
    camera->cullingMask = ~(1u << 4);
    Build();
    // With its layer masked out the label adds neither quads nor an empty draw call.
    EXPECT_EQ(Only().labels.quadCount, 0);
    EXPECT_EQ(plan.stats().sceneDrawCalls, 0);
}

struct CanvasPlanTest : FramePlanTest {
    GameObject* root = nullptr;

    void SetUp() override {
        // The base class makes the camera and must run first; its single camera is still part of
        // these plans.
        FramePlanTest::SetUp();
        // Half the canvas's 1080 x 1920 units each way, so a canvas unit is half a pixel in the
        // numbers below. UI layout follows Screen, not the 400 x 800 that Build is given.
        Screen::width = 540;
        Screen::height = 960;
        root = &scene.CreateObject("PlayerInterface");
        root->AddComponent<Canvas>();
    }

    // Anchors and pivot at the lower left make the position the element's lower-left corner,
    // measured from the parent's, in canvas units.
    GameObject& Element(GameObject& parent, Vector2 at, Vector2 size) {
        GameObject& object = scene.CreateObject("Element");
        object.transform().SetParent(&parent.transform(), false);
        auto& rt = object.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = Vector2(0, 0);
        rt.pivot = Vector2(0, 0);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(at);
        return object;
    }
    // Without a sprite the image is a flat coloured rect.
    Image& Picture(GameObject& parent, Vector2 at, Vector2 size, Color color,
                   const Sprite* sprite = nullptr) {
        Image& image = Element(parent, at, size).AddComponent<Image>();
        image.color = color;
        image.sprite = sprite;
        return image;
    }
    // The colour of each quad, in drawing order.
    std::vector<Color> QuadColours() const {
        std::vector<Color> colours;
        // A quad is four vertices in a row, and its first one stands for its colour.
        for (size_t i = 0; i < plan.uiQuads.size(); i += 4)
            colours.push_back(plan.uiQuads[i].color);
        return colours;
    }
};

TEST_F(CanvasPlanTest, ImagesComeInHierarchyOrderInScreenPixels) {
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), grey(0.5f, 0.5f, 0.5f, 1);
    Image& back = Picture(*root, {0, 0}, {1080, 1920}, red);
    // A child of the first image: it comes right after its parent and before the parent's next
    // sibling, hence red, green, blue.
    Picture(back.gameObject(), {100, 100}, {200, 200}, green);
    Picture(*root, {540, 960}, {540, 960}, blue);
    Picture(*root, {0, 0}, {10, 10}, Color(1, 1, 1, 0));  // fully clear: nothing to draw
    Picture(*root, {0, 0}, {10, 10}, grey).enabled = false;
    Picture(*root, {0, 0}, {10, 10}, grey).gameObject().SetActive(false);
    Build();
    EXPECT_EQ(QuadColours(), (std::vector<Color>{red, green, blue}));
    EXPECT_EQ(plan.uiSize, Vector2(540, 960));
    // The canvas scale is 0.5: the green square's corners land at 50..150 pixels.
    EXPECT_EQ(plan.uiQuads[4].position, Vector3(50, 50, 0));
    // Vertices 4 and 6 are opposite corners of the second quad: (100 + 200) x 0.5 = 150.
    EXPECT_EQ(plan.uiQuads[6].position, Vector3(150, 150, 0));
    ASSERT_EQ(plan.uiBatches.size(), 1u);  // flat rects share the font atlas's white
    EXPECT_EQ(plan.stats().uiDrawCalls, 1);
    EXPECT_EQ(plan.stats().drawCalls, 1);
}

TEST_F(CanvasPlanTest, TextureChangesSplitTheBatchesAndOnlyWholePicturesAreTextured) {
    // Two by two pixels of four bytes make 16. The next sprite is one byte short, and the one
    // after has a size but no pixels at all.
    Sprite pictured{"Pictured", {2, 2}, std::vector<uint8_t>(16, 255)};
    Sprite torn{"Torn", {2, 2}, std::vector<uint8_t>(15, 255)};
    Sprite bare{"Bare", {64, 64}, std::vector<uint8_t>{}};
    Picture(*root, {0, 0}, {100, 100}, Color::white(), &bare);
    Text& label = Element(*root, {0, 0}, {400, 100}).AddComponent<Text>();
    label.text = "Hi";
    Picture(*root, {0, 0}, {100, 100}, Color::white(), &pictured);
    Picture(*root, {0, 0}, {100, 100}, Color::white(), &pictured);
    Picture(*root, {0, 0}, {100, 100}, Color::white(), &torn);
    Build();
    ASSERT_EQ(plan.uiBatches.size(), 3u);
    EXPECT_EQ(plan.uiBatches[0].sprite, nullptr);  // the bare rect and the text
    // One quad for the bare rect and two for the letters. The order of the hierarchy is kept, so
    // the later flat rect gets a batch of its own and does not join this one.
    EXPECT_EQ(plan.uiBatches[0].quadCount, 3);
    EXPECT_EQ(plan.uiBatches[1].sprite, &pictured);
    EXPECT_EQ(plan.uiBatches[1].quadCount, 2);
    EXPECT_EQ(plan.uiBatches[2].sprite, nullptr);  // a torn buffer draws flat
    EXPECT_EQ(plan.uiBatches[2].firstQuad, 5);
    // A whole picture is mapped top row first; a flat rect samples only the white texel.
    EXPECT_EQ(plan.uiQuads[12].uv, Vector2(0, 1));
    // Vertex 12 is the lower left of the first textured quad and reads v = 1, because the pixel
    // rows start at the top; vertex 14, the upper right, reads v = 0.
    EXPECT_EQ(plan.uiQuads[14].uv, Vector2(1, 0));
    EXPECT_EQ(plan.uiQuads[0].uv, plan.uiQuads[2].uv);
    EXPECT_EQ(plan.uiQuads[0].uv, Vector2(Font().whiteU(), Font().whiteV()));
}

TEST_F(CanvasPlanTest, ABorderedPictureIsNineQuadsOfOneTextureWithCornersAtTheirSize) {
    Sprite key("Key", {4, 4}, std::vector<uint8_t>(64, 255));
    // One pixel on each side cuts the picture into three columns and three rows. The plain sprite
    // has the same size and pixels, so only the border explains the different quad counts.
    key.border = {1, 1, 1, 1};
    Sprite plain{"Plain", {4, 4}, std::vector<uint8_t>(64, 255)};
    Picture(*root, {0, 0}, {440, 160}, Color::white(), &key);
    Picture(*root, {0, 0}, {440, 160}, Color::white(), &plain);
    Build();
    ASSERT_EQ(plan.uiBatches.size(), 2u);
    EXPECT_EQ(plan.uiBatches[0].sprite, &key);
    EXPECT_EQ(plan.uiBatches[0].quadCount, 9);
    EXPECT_EQ(plan.uiBatches[1].quadCount, 1);
    // At the canvas scale of 0.5 a one-pixel border is half a screen pixel, whatever the width.
    EXPECT_EQ(plan.uiQuads[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(plan.uiQuads[2].position, Vector3(0.5f, 0.5f, 0));
    // The ninth quad is the upper-right corner: 440 x 160 at 0.5 ends at (220, 80) and starts half
    // a pixel before that each way.
    EXPECT_EQ(plan.uiQuads[8 * 4 + 2].position, Vector3(220, 80, 0));
    EXPECT_EQ(plan.uiQuads[8 * 4].position, Vector3(219.5f, 79.5f, 0));
}

TEST_F(CanvasPlanTest, AnOutlinedLabelDrawsItsRimAllRoundBeforeItsGlyphs) {
    Text& label = Element(*root, {0, 0}, {400, 100}).AddComponent<Text>();
    label.text = "Hi";
    label.color = Color(1, 1, 1, 0.5f);
    Build();
    // A copy, because the next Build replaces the plan's quads; it is the baseline for the
    // outlined version.
    const std::vector<QuadVertex> plain = plan.uiQuads;
    const size_t glyphs = plain.size() / 4;
    ASSERT_GT(glyphs, 0u);
    label.outlineWidth = 4;
    label.outlineColor = Color(0, 0, 0, 0.8f);
    Build();
    // Eight shifted copies and the glyphs themselves. The copies come whole, one after another, so
    // copy n starts at n times the plain vertex count.
    ASSERT_EQ(plan.uiQuads.size(), plain.size() * 9);
    EXPECT_EQ(plan.uiBatches.size(), 1u);  // the rim shares the font atlas
    // The glyphs themselves come last, unmoved.
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plan.uiQuads[8 * plain.size() + i].position, plain[i].position);
        EXPECT_EQ(plan.uiQuads[8 * plain.size() + i].color, plain[i].color);
    }
    // Eight rims, each the glyphs moved by the width (at the canvas scale of 0.5: 2 pixels),
    // reaching every side, in the rim's colour faded as the text is.
    Vector2 low(0), high(0);
    for (size_t copy = 0; copy < 8; ++copy) {
        const QuadVertex& rim = plan.uiQuads[copy * plain.size()];
        // One vertex is enough to measure a copy's shift. Diagonal shifts have length 2 as well,
        // about 1.41 each way, so only the straight ones reach the full -2 and 2 checked after the
        // loop.
        const Vector2 offset = Vector2(rim.position - plain[0].position);
        EXPECT_NEAR(glm::length(offset), 2, 1e-3f);
        low = glm::min(low, offset);
        high = glm::max(high, offset);
        // The outline's alpha is multiplied by the text's: 0.8 x 0.5 = 0.4.
        EXPECT_EQ(rim.color, Color(0, 0, 0, 0.4f));
        EXPECT_EQ(rim.uv, plain[0].uv);
    }
    EXPECT_EQ(low, Vector2(-2, -2));
    EXPECT_EQ(high, Vector2(2, 2));
}

TEST_F(CanvasPlanTest, AButtonThatCannotBePressedHasItsImagesDimmedAndItsLabelsNot) {
    const Color blue(0.2f, 0.4f, 1, 1), white = Color::white();
    const Color& tint = Button::disabledTint;
    // The tint multiplies the image's own colour channel by channel; blue and alpha are 1 in the
    // image, so there the tint's own values remain.
    const Color dimBlue(0.2f * tint.r, 0.4f * tint.g, tint.b, tint.a);
    const Color dimWhite(tint.r, tint.g, tint.b, tint.a);
    // (enabled, interactable) of the button; a switched-off button is none of the UI's business.
    struct Case {
        bool enabled, interactable;
        std::vector<Color> drawn;
    };
    // Only a button that is enabled and not interactable dims. With the component off its
    // interactable flag is ignored and the images keep their colours.
    const Case cases[] = {
        {true, true, {blue, white, white}},
        {true, false, {dimBlue, dimWhite, white}},
        {false, false, {blue, white, white}},
    };
    for (const Case& c : cases) {
        GameObject& frame = Element(*root, {0, 0}, {1080, 1920});
        Image& face = Picture(frame, {0, 0}, {440, 160}, blue);
        Button& button = face.gameObject().AddComponent<Button>();
        button.enabled = c.enabled;
        button.interactable = c.interactable;
        // Placed under the button's object, so the dimming has to reach images further down and
        // not just the face.
        Picture(face.gameObject(), {10, 10}, {64, 64}, white);
        Text& caption = Element(face.gameObject(), {0, 0}, {400, 100}).AddComponent<Text>();
        caption.text = "I";
        // A sibling after the button is not under it.
        Picture(frame, {500, 0}, {64, 64}, white);
        Build();
        std::vector<Color> colours = QuadColours();
        ASSERT_GE(colours.size(), 4u);
        // The face, its icon, the caption's glyph, the sibling.
        EXPECT_EQ(colours[0], c.drawn[0]);
        EXPECT_EQ(colours[1], c.drawn[1]);
        EXPECT_EQ(colours[2], c.drawn[2]);
        EXPECT_EQ(colours.back(), white);
        // Hides this row's elements, or they would come first in the next row's plan and shift the
        // indices read above.
        frame.SetActive(false);
    }
}

// The byte count must be exactly width x height x 4: 2 x 3 needs 24, and one more or one less
// fails. Two rows have a matching product and still fail: 2.5 x 2 x 4 = 20 has a fractional width,
// and -2 x -2 x 4 = 16 has negative sides. An empty picture is not whole either.
TEST(Sprite, HasPixelsOnlyForAWholeBuffer) {
    struct Case {
        Vector2 size;
        size_t bytes;
        bool whole;
    } cases[] = {
        {{2, 3}, 24, true},     {{2, 3}, 23, false},   {{2, 3}, 25, false}, {{0, 0}, 0, false},
        {{2.5f, 2}, 20, false}, {{-2, -2}, 16, false}, {{1, 1}, 4, true},
    };
    for (const Case& c : cases) {
        Sprite sprite{"S", c.size, std::vector<uint8_t>(c.bytes)};
        EXPECT_EQ(sprite.HasPixels(), c.whole) << c.size.x << "x" << c.size.y << " " << c.bytes;
    }
}

// A sprite can be given a function in place of pixels. It runs when a plan first needs the
// picture, even through a const sprite, and the result is kept.
TEST_F(CanvasPlanTest, APaintedSpriteIsPaintedOnceWhenFirstPlanned) {
    int painted = 0;
    const Sprite lazy{"Lazy", {2, 2}, [&] {
                          ++painted;
                          return std::vector<uint8_t>(16, 255);
                      }};
    EXPECT_FALSE(lazy.painted());
    Picture(*root, {0, 0}, {100, 100}, Color::white(), &lazy);
    Build();
    // The second plan uses the same sprite and must find its pixels ready.
    Build();
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(lazy.painted());
    // Paint reports whether it had anything to do; after the first build nothing is left.
    EXPECT_FALSE(lazy.Paint());
    ASSERT_EQ(plan.uiBatches.size(), 1u);
    EXPECT_EQ(plan.uiBatches[0].sprite, &lazy);
}

TEST(Sprite, PixelsGivenLaterReplaceAPainterThatHasNotRun) {
    bool painted = false;
    Sprite sprite{"S", {1, 1}, [&] {
                      painted = true;
                      return std::vector<uint8_t>(4, 0);
                  }};
    // Replaces the picture and drops the function. The two fill values differ, so the pixels
    // compared next can only be the ones given here.
    sprite.SetPixels(std::vector<uint8_t>(4, 255));
    EXPECT_EQ(sprite.pixels(), std::vector<uint8_t>(4, 255));
    EXPECT_FALSE(sprite.Paint());
    EXPECT_FALSE(painted);
}

TEST_F(FramePlanTest, AFramebufferOfNoSizePlansNothing) {
    Piece(a, {0, 0, 10});
    // The piece would be drawn at any ordinary size, so the empty plan comes from the zero width
    // alone; a width or height of zero gives no usable aspect.
    plan.Build(scene, 0, 600, &Font());
    EXPECT_TRUE(plan.cameras.empty());
    EXPECT_EQ(plan.stats().drawCalls, 0);
}

// Rigid pieces are also written out as world-space vertices, and a normal under uneven scale needs
// different treatment from a position. The slanted face has normal (0, -1, 1); stretched by 2
// along z it becomes (0, -2, 1), while scaling it like a position would give (0, -1, 2).
TEST_F(FramePlanTest, RigidBatchesArePlacedInTheWorldWithTheirNormalsTurned) {
    // A slanted triangle, so that a stretch across it turns its face.
    Mesh slant;
    slant.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}};
    slant.indices = {0, 1, 2};
    // Copied before any normals are set, so the first mesh has none and its normals must come from
    // its faces.
    Mesh lit = slant;
    lit.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};  // its own, kept however wrong
    struct Case {
        Mesh* mesh;
        Vector3 at, degrees, scale;
    };
    const Case cases[] = {
        {&slant, {0, 0, 10}, {0, 0, 0}, {1, 1, 1}},
        {&slant, {2, 1, 12}, {0, 0, 0}, {1, 1, 2}},
        {&slant, {-2, 0, 14}, {30, 60, 0}, {3, 1, 0.5f}},
        {&lit, {0, 2, 10}, {0, 0, 0}, {1, 1, 4}},
    };
    std::vector<MeshRenderer*> pieces;
    for (const Case& c : cases) {
        MeshRenderer& piece = Piece(*c.mesh, c.at, &red);
        piece.transform().localRotation = Math::Euler(c.degrees);
        piece.transform().localScale = c.scale;
        pieces.push_back(&piece);
    }
    Build();
    const CameraPlan& view = Only();
    ASSERT_EQ(view.opaque.size(), 2u);
    int placedTriangles = 0;
    for (const MeshBatch& batch : view.opaque) {
        // Each instance owns three indices in the range, so triangle t of the batch starts at
        // firstIndex + 3t.
        ASSERT_EQ(batch.indexCount, 3 * batch.instanceCount);
        for (int t = 0; t < batch.instanceCount; ++t) {
            const size_t first = static_cast<size_t>(batch.firstIndex + 3 * t);
            // Placed indices count from the start of the plan's vertex array, so they are used
            // directly without a batch offset.
            const PlacedVertex& p0 = plan.placedVertices[plan.placedIndices[first]];
            const PlacedVertex& p1 = plan.placedVertices[plan.placedIndices[first + 1]];
            const PlacedVertex& p2 = plan.placedVertices[plan.placedIndices[first + 2]];
            // Which piece it is: the one whose placement puts the mesh's first vertex there.
            const auto piece = std::find_if(pieces.begin(), pieces.end(), [&](MeshRenderer* r) {
                // Instance order is not assumed. The pieces of one mesh stand in different places,
                // so the first vertex settles which one this is.
                return r->sharedMesh == batch.mesh &&
                       glm::length(Vector3(r->transform().localToWorldMatrix() *
                                           Vector4(batch.mesh->vertices[0], 1)) -
                                   p0.position) < 1e-4f;
            });
            // Stops the test before the iterator is followed if no piece matches.
            ASSERT_NE(piece, pieces.end());
            const Matrix4x4 model = (*piece)->transform().localToWorldMatrix();
            for (size_t v = 0; v < 3; ++v) {
                const PlacedVertex& p = plan.placedVertices[plan.placedIndices[first + v]];
                const Vector3 expected(model * Vector4(batch.mesh->vertices[v], 1));
                EXPECT_LT(glm::length(p.position - expected), 1e-4f);
                EXPECT_EQ(p.color, Color(1, 0, 0, 1));
                EXPECT_EQ(p.shading.x, 1);  // receives shadows
                // For the slanted mesh the expected normal is computed from the placed corners
                // themselves; no row mirrors its piece, so the winding still gives the right side.
                const Vector3 face = batch.mesh == &lit
                                         ? Vector3(0, 1, 0)
                                         : glm::normalize(glm::cross(p1.position - p0.position,
                                                                     p2.position - p0.position));
                EXPECT_LT(glm::length(p.normal - face), 1e-4f)
                    << "piece " << piece - pieces.begin();
            }
            ++placedTriangles;
        }
    }
    // Guards against loops that compared nothing: three slanted pieces and one lit. Their 12
    // vertices mean that no two pieces share any.
    EXPECT_EQ(placedTriangles, 4);
    EXPECT_EQ(plan.placedVertices.size(), 12u);
}
