/*
 * Pins down the rotation convention and the behaviour of the transform tree through results that
 * callers can see. The Euler tests work on quaternions alone, while the others build a small
 * Scene, link its objects with SetParent and read back world values, lookups, versions and the
 * active state. Each of those tests has its own Scene, so no object passes from one to another.
 * Inside a test the steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Scene.h"

namespace {
// The tolerance absorbs the float rounding of sines and quaternion products. Comparing by
// component lets a failure name the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Euler, TurnsForwardAsTheConventionSays) {
    struct Case {
        Vector3 euler, forward;
    };
    // The signs are fixed here as well as the axes: a positive yaw turns +z towards +x, and a
    // positive pitch tips it down towards -y.
    for (const Case& c : {Case{{0, 90, 0}, {1, 0, 0}}, Case{{0, 180, 0}, {0, 0, -1}},
                          Case{{0, -90, 0}, {-1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}}}) {
        ExpectNear(Math::Euler(c.euler) * Vector3(0, 0, 1), c.forward);
    }
    // z first, then x: +x rolls to +y, then pitches to +z (x first would leave it at +y).
    ExpectNear(Math::Euler(90, 0, 90) * Vector3(1, 0, 0), {0, 0, 1});
}

TEST(Euler, AnglesRoundTrip) {
    for (Vector3 e :
         {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 5, 120), Vector3(45, 180, 300)}) {
        Quaternion q = Math::Euler(e);
        Quaternion back = Math::Euler(Math::EulerAngles(q));
        // q and -q are the same rotation, and the way through angles may flip the sign, so the
        // absolute dot product is compared; 1 means equal. Comparing the angles themselves would
        // fail wherever two triples describe one rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    // Angles come back without a negative sign: -90 is reported as -90 + 360 = 270.
    ExpectNear(Math::EulerAngles(Math::Euler(0, -90, 0)), {0, 270, 0});
}

TEST(Euler, LookRotationFacesAlongWithRightHandToTheRight) {
    Quaternion q = Math::LookRotation({1, 0, 0});
    ExpectNear(q * Vector3(0, 0, 1), {1, 0, 0});
    // With forward on +x and up still on +y, the local right axis has to land on -z, just as a yaw
    // of 90 degrees would put it.
    ExpectNear(q * Vector3(1, 0, 0), {0, 0, -1});
    ExpectNear(q * Vector3(0, 1, 0), {0, 1, 0});
}

TEST(Transform, WorldAndLocalRoundTripThroughRotatedScaledParents) {
    Scene scene;
    GameObject& a = scene.CreateObject("A");
    a.transform().localPosition = {1, 2, 3};
    a.transform().localRotation = Math::Euler(0, 90, 0);
    a.transform().localScale = {2, 2, 2};
    GameObject& b = scene.CreateObject("B");
    // Passing false keeps b's local values as they are, so from here on they are read in A's
    // space.
    b.transform().SetParent(&a.transform(), false);
    b.transform().localPosition = {0, 0, 1};
    // One unit forward of A, scaled by 2, along A's forward (+x).
    ExpectNear(b.transform().position(), {3, 2, 3});
    ExpectNear(b.transform().forward(), {1, 0, 0});

    // Setting a world position has to undo A's offset, rotation and scale in turn. The offset from
    // A is (-5, -2, 4); turned back by 90 degrees and halved it gives the local position (-2, -1,
    // -2.5), which TransformPoint must map to the same world point.
    b.transform().SetPosition({-4, 0, 7});
    ExpectNear(b.transform().position(), {-4, 0, 7});
    ExpectNear(a.transform().TransformPoint(b.transform().localPosition), {-4, 0, 7});

    // A world yaw of 180 under a parent yawed by 90 leaves a local yaw of 90; storing 180 as the
    // local rotation would make forward point to -x.
    b.transform().SetRotation(Math::Euler(0, 180, 0));
    ExpectNear(b.transform().forward(), {0, 0, -1});
    ExpectNear(b.transform().lossyScale(), {2, 2, 2});
}

TEST(Transform, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    Scene scene;
    GameObject& parent = scene.CreateObject("P");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Math::Euler(0, 90, 0);
    for (bool stays : {true, false}) {
        GameObject& child = scene.CreateObject("C");
        child.transform().localPosition = {0, 0, 5};
        // With stays true the local values are recomputed: world (0, 0, 5) is (-10, 0, 5) from the
        // parent, which is (-5, 0, -10) in its turned space. With false the local (0, 0, 5) is
        // kept and becomes 5 units along the parent's forward, +x, so the child jumps to (10 + 5,
        // 0, 0).
        child.transform().SetParent(&parent.transform(), stays);
        if (stays) {
            ExpectNear(child.transform().position(), {0, 0, 5});
            ExpectNear(child.transform().forward(), {0, 0, 1});
        } else {
            ExpectNear(child.transform().localPosition, {0, 0, 5});
            ExpectNear(child.transform().position(), {15, 0, 0});
        }
        // Detaching with true must keep whichever world position the first SetParent led to, so
        // the expected value differs by case.
        child.transform().SetParent(nullptr, true);
        ExpectNear(child.transform().position(), stays ? Vector3(0, 0, 5) : Vector3(15, 0, 0));
    }
}

TEST(Transform, ChildrenByIndexNameAndPath) {
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    GameObject& c = scene.CreateObject("C");
    a.transform().SetParent(&root.transform());
    b.transform().SetParent(&root.transform());
    c.transform().SetParent(&b.transform());
    b.SetActive(false);
    EXPECT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    // Sibling indices count from zero in the order of attachment, and B keeps its place although
    // it is inactive.
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    // Lookups below an object see inactive children; global ones do not.
    EXPECT_EQ(root.transform().Find("B/C"), &c.transform());
    EXPECT_EQ(root.transform().Find("B/D"), nullptr);
    EXPECT_EQ(scene.Find("Root/A"), &a);
    // C itself is switched on, but its parent B is not, so the global lookup fails for the whole
    // path below B.
    EXPECT_EQ(scene.Find("Root/B/C"), nullptr);
    EXPECT_EQ(scene.Find("Root/B"), nullptr);
    b.SetActive(true);
    EXPECT_EQ(scene.Find("Root/B/C"), &c);
    root.SetActive(false);
    EXPECT_EQ(scene.Find("Root"), nullptr);
    // IsChildOf looks past the direct parent, here from C over B to Root, and does not mind that
    // Root is inactive.
    EXPECT_TRUE(c.transform().IsChildOf(root.transform()));
}

// Each change of the tree gives a new version to the object it happened in and to every
// ancestor of it, and to nothing else; moving an object or renaming it is no change of the tree.
TEST(TransformTreeVersion, ChangesWithTheTreeBelowOnly) {
    struct Part : Component {};
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    GameObject& other = scene.CreateObject("Other");
    a.transform().SetParent(&root.transform());
    b.transform().SetParent(&a.transform());
    // Filled in by the "child made" case and used by the two after it, which is why the lambdas
    // capture by reference.
    GameObject* made = nullptr;
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool root, a, b, other;
    };
    // The cases run in this order on one tree, each starting from what the last one left. The four
    // flags say whose version must differ afterwards; a move between parents touches both the old
    // chain and the new one.
    const Case cases[] = {
        {"move", [&] { b.transform().localPosition.x += 1; }, false, false, false, false},
        {"switch off", [&] { a.SetActive(false); }, false, false, false, false},
        {"component", [&] { b.AddComponent<Part>(); }, true, true, true, false},
        {"child made",
         [&] {
             made = &scene.CreateObject("Made");
             made->transform().SetParent(&a.transform());
         },
         true, true, false, false},
        {"moved away", [&] { made->transform().SetParent(&other.transform()); }, true, true, false,
         true},
        {"destroyed",
         [&] {
             // The step belongs to the change, so a removal that is completed during the step is
             // counted too.
             Destroy(*made);
             scene.Step(1 / 60.f);
         },
         false, false, false, true},
        {"to the top", [&] { b.transform().SetParent(nullptr); }, true, true, true, false},
    };
    for (const Case& c : cases) {
        // Versions are read afresh for each case and compared just for being different, so the
        // test does not depend on how new numbers are chosen.
        const uint64_t before[] = {root.transform().treeVersion(), a.transform().treeVersion(),
                                   b.transform().treeVersion(), other.transform().treeVersion()};
        c.apply();
        EXPECT_EQ(root.transform().treeVersion() != before[0], c.root) << c.change;
        EXPECT_EQ(a.transform().treeVersion() != before[1], c.a) << c.change;
        EXPECT_EQ(b.transform().treeVersion() != before[2], c.b) << c.change;
        EXPECT_EQ(other.transform().treeVersion() != before[3], c.other) << c.change;
    }
}

// activeInHierarchy is kept between changes; every change that can alter it is seen at once.
TEST(TransformTreeVersion, ActiveInHierarchyFollowsEveryChange) {
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& off = scene.CreateObject("Off");
    GameObject& leaf = scene.CreateObject("Leaf");
    off.SetActive(false);
    leaf.transform().SetParent(&root.transform());
    // Reading the value before each change matters: it gives the object a kept answer that the
    // next change has to replace.
    EXPECT_TRUE(leaf.activeInHierarchy());
    leaf.transform().SetParent(&off.transform());
    EXPECT_FALSE(leaf.activeInHierarchy());
    off.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // This puts leaf two levels below root, so switching root must reach it through off, whose own
    // switch stays on.
    off.transform().SetParent(&root.transform());
    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}
