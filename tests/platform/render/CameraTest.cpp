/*
 * Checks Camera against points whose pixels can be worked out by hand, then the depth range of its
 * projection and its layer mask. Each test builds its own Scene, places a camera in it and asks
 * for results without drawing anything. A 90 degree field of view keeps the arithmetic simple:
 * half the view's height equals the distance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace {
// Tolerance in pixels for x and y; z is a distance in world units and is held to a tighter one.
constexpr float Pixel = 1e-2f;

void ExpectScreen(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Pixel) << what;
    EXPECT_NEAR(actual.y, expected.y, Pixel) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
}  // namespace

// The pose is given to the parent and not to the camera's own object, so the rows pass only if the
// view follows the world transform.
TEST(Camera, WorldToScreenPointOfKnownPoints) {
    Scene scene;
    GameObject& container = scene.CreateObject("CameraContainer");
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.transform().SetParent(&container.transform());
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 90;  // the view's edge at distance d is d away from its middle
    const int w = 800, h = 400;

    struct Case {
        const char* what;
        Vector3 cameraPosition;
        Vector3 cameraEuler;
        Vector3 world;
        Vector3 screen;
    };
    // With 400 pixels of height over 20 units at distance 10, a unit is 20 pixels: x = 5 lands at
    // 400 + 100. Pixels count from the bottom left, and z is the distance ahead.
    const Case cases[] = {
        {"straight ahead is the middle", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {400, 200, 10}},
        {"+x is to the right", {0, 0, 0}, {0, 0, 0}, {5, 0, 10}, {500, 200, 10}},
        {"right edge", {0, 0, 0}, {0, 0, 0}, {20, 0, 10}, {800, 200, 10}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {400, 400, 10}},
        {"bottom left corner", {0, 0, 0}, {0, 0, 0}, {-20, -10, 10}, {0, 0, 10}},
        {"moved camera", {3, 1, -10}, {0, 0, 0}, {3, 1, 0}, {400, 200, 10}},
        {"facing +x", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {400, 200, 10}},
        {"facing +x, -z is its right", {0, 0, 0}, {0, 90, 0}, {10, 0, -5}, {500, 200, 10}},
        {"facing back along -z", {0, 0, 0}, {0, 180, 0}, {-5, 0, -10}, {500, 200, 10}},
        {"looking down, +z is up", {0, 10, 0}, {90, 0, 0}, {0, 0, 5}, {400, 300, 10}},
        {"behind the camera has z below 0", {0, 0, 0}, {0, 0, 0}, {0, 0, -4}, {400, 200, -4}},
    };
    for (const Case& c : cases) {
        container.transform().SetPosition(c.cameraPosition);
        container.transform().SetEulerAngles(c.cameraEuler);
        ExpectScreen(camera.WorldToScreenPoint(c.world, w, h), c.screen, c.what);
    }
}

TEST(Camera, WorldToScreenPointOnTheHostSurface) {
    Scene scene;
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.fieldOfView = 90;
    // The call without a size takes it from Screen, so both values must be set first.
    Screen::width = 1080;
    Screen::height = 1920;
    // Portrait: the half width at distance 10 is 10 x 1080 / 1920.
    ExpectScreen(camera.WorldToScreenPoint({5.625f, 10, 10}), {1080, 1920, 10}, "corner");
}

TEST(Camera, ProjectionMapsTheClipPlanesToTheDepthRange) {
    Scene scene;
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200;
    const Matrix4x4 projection = camera.ProjectionMatrix(1);
    // Depth after the division by w runs from -1 at the near plane to 1 at the far one, with view
    // z positive ahead of the camera. The points lie on the axis, so the aspect of 1 plays no
    // part.
    for (auto [viewZ, depth] : {std::pair{0.5f, -1.0f}, std::pair{200.0f, 1.0f}}) {
        const Vector4 clip = projection * Vector4(0, 0, viewZ, 1);
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-5f) << viewZ;
    }
}

TEST(Camera, CullingMaskSelectsLayers) {
    Scene scene;
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(31));
    camera.cullingMask = ~(1u << 5);
    EXPECT_FALSE(camera.DrawsLayer(5));
    EXPECT_TRUE(camera.DrawsLayer(4));
    EXPECT_TRUE(camera.DrawsLayer(6));
    // Layers outside 0 to 31 have no bit in the mask and must be refused before shifting. A shift
    // that wrapped round would test bits 31 and 0, which are both set here, and answer true.
    EXPECT_FALSE(camera.DrawsLayer(-1));
    EXPECT_FALSE(camera.DrawsLayer(32));
}
