/*
 * Checks what a scene's RenderWorld lists as objects are activated, hidden and destroyed, the
 * order in which cameras draw, and that sky settings end with their scene. The last test works
 * through the matrices a SkinnedMeshRenderer builds from its bones and bind poses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"

TEST(RenderWorld, ListsLiveRenderersCamerasAndLightsOnly) {
    Scene scene;
    auto& a = scene.CreateObject("A").AddComponent<MeshRenderer>();
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child");
    // Parenting ties b to the object destroyed later: destroying the parent must take the child's
    // renderer off the list too.
    child.transform().SetParent(&parent.transform());
    auto& b = child.AddComponent<SkinnedMeshRenderer>();
    GameObject& hidden = scene.CreateObject("Hidden");
    // Switched off before the component is added, so c has not yet been live when the lists are
    // first read.
    hidden.SetActive(false);
    auto& c = hidden.AddComponent<MeshRenderer>();
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    auto& light = scene.CreateObject("Sun").AddComponent<Light>();

    RenderWorld& world = scene.System<RenderWorld>();
    EXPECT_EQ(world.renderers(), (std::vector<Renderer*>{&a, &b}));
    EXPECT_EQ(world.cameras(), (std::vector<Camera*>{&camera}));
    EXPECT_EQ(world.lights(), (std::vector<Light*>{&light}));

    hidden.SetActive(true);
    EXPECT_EQ(world.renderers(), (std::vector<Renderer*>{&a, &b, &c}));

    Destroy(parent);
    Destroy(camera.gameObject());
    Destroy(light.gameObject());
    EXPECT_EQ(world.renderers().size(), 3u) << "destruction waits for the end of the frame";
    // The step carries out the pending destruction, taking the renderers from three to two.
    scene.Step(1 / 60.f);
    EXPECT_EQ(world.renderers(), (std::vector<Renderer*>{&a, &c}));
    EXPECT_TRUE(world.cameras().empty());
    EXPECT_TRUE(world.lights().empty());
}

TEST(RenderWorld, CamerasDrawByDepthSkippingTheSwitchedOff) {
    Scene scene;
    auto& main = scene.CreateObject("Main").AddComponent<Camera>();
    auto& ui = scene.CreateObject("UICamera").AddComponent<Camera>();
    auto& preview = scene.CreateObject("Preview").AddComponent<Camera>();
    auto& off = scene.CreateObject("Off").AddComponent<Camera>();
    // The depths of main and preview tie at 0, so their creation order decides, and ui at -1 comes
    // before both.
    main.depth = 0;
    ui.depth = -1;
    preview.depth = 0;
    off.enabled = false;
    RenderWorld& world = scene.System<RenderWorld>();
    EXPECT_EQ(world.CamerasInDrawOrder(), (std::vector<Camera*>{&ui, &main, &preview}));
    // Deactivating the object removes its camera from drawing just as clearing enabled does.
    ui.gameObject().SetActive(false);
    EXPECT_EQ(world.CamerasInDrawOrder(), (std::vector<Camera*>{&main, &preview}));
}

TEST(RenderWorld, SkySettingsBelongToTheScene) {
    // Declared outside the block because the settings hold only a pointer: the material must
    // outlive the first scene to be read at the end.
    Material sky("Sky");
    {
        Scene scene;
        RenderWorld& world = scene.System<RenderWorld>();
        world.settings.skybox = &sky;
        world.settings.skybox->SetFloat("_Rotation", 42);
    }
    Scene next;
    EXPECT_EQ(next.System<RenderWorld>().settings.skybox, nullptr);
    EXPECT_EQ(sky.GetFloat("_Rotation"), 42);
}

TEST(SkinnedMeshRenderer, SkinMatricesFollowTheBonesAndFallBackWhereOneIsMissing) {
    Scene scene;
    GameObject& body = scene.CreateObject("Body");
    body.transform().localPosition = {10, 0, 0};
    GameObject& armature = scene.CreateObject("Armature");
    // Passing false keeps the local position at zero, so the armature sits at the body's place, x
    // = 10, instead of holding its old world position.
    armature.transform().SetParent(&body.transform(), false);
    GameObject& arm = scene.CreateObject("Arm");
    arm.transform().SetParent(&armature.transform(), false);
    arm.transform().localPosition = {0, 2, 0};
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    Mesh mesh;
    // Bound with the arm at its rest height 2 in mesh space.
    mesh.bindPoses = {Matrix4x4(1), glm::inverse(glm::translate(Matrix4x4(1), Vector3(0, 2, 0)))};
    skin.sharedMesh = &mesh;
    // The third bone is null and also has no bind pose, yet SkinMatrices() still returns one
    // matrix per bone.
    skin.bones = {&armature.transform(), &arm.transform(), nullptr};

    arm.transform().localPosition = {0, 3, 0};
    arm.transform().SetLocalEulerAngles({0, 0, 90});
    const std::vector<Matrix4x4> m = skin.SkinMatrices();
    ASSERT_EQ(m.size(), 3u);
    // A vertex at the arm's rest place moves with the arm; one bound to the armature stays.
    const Vector3 onArm = m[1] * Vector4(1, 2, 0, 1);
    // The inverse bind pose takes (1, 2, 0) to (1, 0, 0) in the arm's space. The quarter turn
    // about z makes that (0, 1, 0), the arm's height of 3 lifts it to (0, 4, 0), and the body's
    // offset gives (10, 4, 0).
    EXPECT_TRUE(Math::Approximately(onArm, {10, 4, 0})) << onArm.x << " " << onArm.y;
    EXPECT_TRUE(Math::Approximately(Vector3(m[0] * Vector4(1, 2, 0, 1)), {11, 2, 0}));
    // The fallback is the renderer's own transform, which only adds 10 to x. It equals the
    // armature's result because the armature has no offset of its own.
    EXPECT_TRUE(Math::Approximately(Vector3(m[2] * Vector4(1, 2, 0, 1)), {11, 2, 0}))
        << "a missing bone draws rigidly with the renderer";
}
