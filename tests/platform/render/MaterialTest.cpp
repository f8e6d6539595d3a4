/*
 * Checks named float properties on Material and the per-renderer copy that material() hands out.
 * The first call copies the material in slot 0 and puts the copy there, so tinting reaches neither
 * the shared material nor other renderers. The copy lasts until sharedMaterials is assigned again.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

TEST(Material, FloatPropertiesByNameReadZeroUntilSet) {
    Material sky("Sky");
    EXPECT_FALSE(sky.HasFloat("_Rotation"));
    // An unset name reads as 0, so only HasFloat tells it apart from a stored 0.
    EXPECT_EQ(sky.GetFloat("_Rotation"), 0);
    sky.SetFloat("_Rotation", 12.5f);
    sky.SetFloat("_Exposure", 2);
    sky.SetFloat("_Rotation", 30);
    EXPECT_TRUE(sky.HasFloat("_Rotation"));
    EXPECT_EQ(sky.GetFloat("_Rotation"), 30);
    EXPECT_EQ(sky.GetFloat("_Exposure"), 2);
}

TEST(Material, InstanceIsMadeOnceAndTintsOnlyItsRenderer) {
    Scene scene;
    Material shared("Body", Color(0.2f, 0.4f, 0.6f, 1));
    shared.SetFloat("_Glossiness", 0.5f);
    auto& a = scene.CreateObject("A").AddComponent<SkinnedMeshRenderer>();
    auto& b = scene.CreateObject("B").AddComponent<MeshRenderer>();
    a.sharedMaterials = {&shared};
    b.sharedMaterials = {&shared};

    Material& instance = a.material();
    EXPECT_NE(&instance, &shared);
    EXPECT_EQ(instance.color, shared.color);
    EXPECT_EQ(instance.GetFloat("_Glossiness"), 0.5f);
    instance.color = Color(1, 0, 0, 0.5f);

    // A second call must return the same object; a new copy would lose the red tint set above.
    EXPECT_EQ(&a.material(), &instance);
    EXPECT_EQ(a.sharedMaterials[0], &instance);
    EXPECT_EQ(shared.color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(b.sharedMaterials[0], &shared);
    // Slot 0 of b still points at shared here, so this makes a second copy, independent of a's.
    b.material().color = Color(0, 1, 0, 1);
    EXPECT_EQ(a.material().color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(shared.color, Color(0.2f, 0.4f, 0.6f, 1));
}

TEST(Material, NewSharedMaterialsDropTheInstance) {
    Scene scene;
    Material first("First", Color(1, 0, 0, 1));
    Material second("Second", Color(0, 0, 1, 1));
    auto& r = scene.CreateObject("R").AddComponent<MeshRenderer>();
    r.sharedMaterials = {&first};
    r.material().color = Color(0, 1, 0, 1);

    // Slot 0 now holds second, so the next material() must copy blue rather than return the green
    // instance made from first.
    r.sharedMaterials = {&second, &first};
    Material& fresh = r.material();
    EXPECT_EQ(fresh.color, second.color);
    EXPECT_EQ(r.sharedMaterials[0], &fresh);
    EXPECT_EQ(r.sharedMaterials[1], &first);
    EXPECT_EQ(first.color, Color(1, 0, 0, 1));
}

TEST(Material, RendererWithoutMaterialsStillGivesOneToTint) {
    Scene scene;
    auto& r = scene.CreateObject("R").AddComponent<MeshRenderer>();
    // With an empty list there is nothing to copy, so material() has to add an entry itself.
    r.material().color = Color(0, 0, 0, 0.25f);
    ASSERT_EQ(r.sharedMaterials.size(), 1u);
    EXPECT_EQ(r.sharedMaterials[0]->color.a, 0.25f);
}
