#include <gtest/gtest.h>

#include "motion/ActivateObjectAfterTime.h"
#include "motion/DestroyAfterTime.h"
#include "motion/Disappear.h"
#include "motion/Fading.h"
#include "motion/ForeverRotate.h"
#include "motion/LocalResize.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/RichText.h"

namespace {

// Runs frames until `object` is gone; the number of the frame (counted from 1) it went in, or 0.
long FrameGone(HeadlessHost& host, const Ref<GameObject>& object, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        host.RunFrame();
        if (!object) return host.frame();
    }
    return 0;
}

struct DestroyCase {
    float time;
    long frame;
};

// Sixty subtractions of a sixtieth leave 1.0 a hair above 0, so "about a second" is frame 62.
TEST(DestroyAfterTimeTest, DestroysInTheFirstFrameStepThatStartsAtZeroOrBelow) {
    for (const DestroyCase& c :
         {DestroyCase{0, 1}, DestroyCase{-1, 1}, DestroyCase{0.5f, 31}, DestroyCase{1.0f, 62}}) {
        SCOPED_TRACE(c.time);
        Scene scene;
        HeadlessHost host(scene);
        GameObject& object = scene.CreateObject("Debris");
        GameObject& child = scene.CreateObject("Piece");
        child.transform().SetParent(&object.transform());
        object.AddComponent<DestroyAfterTime>().time = c.time;
        Ref<GameObject> childRef(child);
        EXPECT_EQ(FrameGone(host, object, 200), c.frame);
        EXPECT_FALSE(childRef);
    }
}

TEST(DestroyAfterTimeTest, SwitchedOffItNeitherCountsNorDestroys) {
    Scene scene;
    HeadlessHost host(scene);
    GameObject& object = scene.CreateObject("Wall");
    DestroyAfterTime& timer = object.AddComponent<DestroyAfterTime>();
    timer.time = 0.5f;
    Ref<GameObject> ref(object);
    host.Run(10);
    timer.enabled = false;
    host.Run(100);
    ASSERT_TRUE(ref);
    timer.enabled = true;
    // The 31 counting frames it needs, less the 10 it had.
    EXPECT_EQ(FrameGone(host, ref, 100), 110 + 21);
}

TEST(ActivateObjectAfterTimeTest, SwitchesOnAfterTheTimeAndAgainEachTimeItIsArmed) {
    Scene scene;
    HeadlessHost host(scene);
    GameObject& button = scene.CreateObject("PlayButton");
    button.SetActive(false);
    ActivateObjectAfterTime& delay =
        scene.CreateObject("Tutorial").AddComponent<ActivateObjectAfterTime>();
    delay.obj = button;
    host.Run(30);
    EXPECT_FALSE(button.activeSelf()) << "a time of 0 does nothing";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        button.SetActive(false);
        delay.time = 2;
        // 120 sixtieths leave 2 a hair above 0: the 121st frame fires.
        host.Run(120);
        EXPECT_FALSE(button.activeSelf());
        host.RunFrame();
        EXPECT_TRUE(button.activeSelf());
        button.SetActive(false);
        host.Run(200);
        EXPECT_FALSE(button.activeSelf()) << "fires once per time written";
    }
}

TEST(ActivateObjectAfterTimeTest, AnObjectAlreadyGoneIsLeftAlone) {
    Scene scene;
    HeadlessHost host(scene);
    GameObject& button = scene.CreateObject("PlayButton");
    ActivateObjectAfterTime& delay =
        scene.CreateObject("Tutorial").AddComponent<ActivateObjectAfterTime>();
    delay.obj = button;
    delay.time = 0.1f;
    Destroy(button);
    host.Run(20);
    EXPECT_FALSE(delay.obj);
    EXPECT_LE(delay.time, 0);
}

struct DisappearCase {
    const char* name;
    bool resizeFirst;
    Vector3 shrinkTo;
    long framesAfterArrival;  // -1: never
};

// The shrink ends on a whole frame's share so the twin without Disappear shows its arrival frame.
TEST(DisappearTest, GoesWhenTheScaleReachesTheTargetAndNeverWhenItStopsShort) {
    const Vector3 target(0.2f, 0.2f, 0.2f);
    const DisappearCase cases[] = {
        {"ShrinkUpdatedFirstGoesInTheArrivalFrame", true, target, 0},
        {"ShrinkUpdatedSecondGoesInTheFrameAfter", false, target, 1},
        {"StoppingShortStays", true, Vector3(0.2f, 0.2001f, 0.2f), -1},
    };
    for (const DisappearCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        HeadlessHost host(scene);
        auto shrink = [&](GameObject& o) {
            LocalResize& resize = o.AddComponent<LocalResize>();
            resize.targets = {c.shrinkTo};
            resize.velocity = 2;
            resize.autoBegin = true;
        };
        GameObject& twin = scene.CreateObject("Twin");
        shrink(twin);
        GameObject& enemy = scene.CreateObject("Enemy");
        if (c.resizeFirst) shrink(enemy);
        enemy.AddComponent<Disappear>().target = target;
        if (!c.resizeFirst) shrink(enemy);

        Ref<GameObject> ref(enemy);
        long arrival = 0;
        long gone = 0;
        for (long frame = 1; frame <= 120 && (!arrival || !gone); ++frame) {
            host.RunFrame();
            if (!arrival && twin.transform().localScale == c.shrinkTo) arrival = frame;
            if (!gone && !ref) gone = frame;
        }
        ASSERT_GT(arrival, 0);
        if (c.framesAfterArrival < 0) {
            EXPECT_EQ(gone, 0);
        } else {
            EXPECT_EQ(gone, arrival + c.framesAfterArrival);
        }
    }
}

struct FadeCase {
    float fadingTime;
    long lastFrame;
};

// Full alpha in the first frame step whatever the base colour's alpha, then down linearly; the
// object goes in the first frame step that starts with no time left (thirty sixtieths leave
// half a second a hair above 0). A fade of no length goes at once.
TEST(FadingTest, FadesTheLabelFromFullAlphaAndRemovesIt) {
    for (const FadeCase& c : {FadeCase{0.5f, 31}, FadeCase{1.0f, 62}, FadeCase{0, 1}}) {
        SCOPED_TRACE(c.fadingTime);
        Scene scene;
        HeadlessHost host(scene);
        GameObject& label = scene.CreateObject("RewardText");
        RichText& text = label.AddComponent<RichText>();
        text.text = "+1";
        text.color = Color(1, 1, 1, 1);
        Fading& fading = label.AddComponent<Fading>();
        fading.baseColor = Color(0.2f, 0.4f, 0.6f, 0.1f);
        fading.fadingTime = c.fadingTime;
        Ref<GameObject> ref(label);
        for (long frame = 1; frame < c.lastFrame; ++frame) {
            host.RunFrame();
            ASSERT_TRUE(ref) << "gone in frame " << frame;
            const float expected = 1 - (frame - 1) / (60 * c.fadingTime);
            EXPECT_EQ(Color(text.color.r, text.color.g, text.color.b, 0.1f), fading.baseColor);
            EXPECT_NEAR(text.color.a, expected, 1e-5f) << "frame " << frame;
        }
        host.RunFrame();
        EXPECT_FALSE(ref);
    }
}

struct SpinCase {
    Vector3 angularVelocity;
    // After a second, where the object's own axes (right, up, forward) have gone, in terms of
    // where they were.
    int rightBecomes, upBecomes, forwardBecomes;  // 1 + axis index, negative for the opposite
};

// A quarter turn a second about the object's own axes, whatever its parent and own turn.
TEST(ForeverRotateTest, TurnsAboutItsOwnAxes) {
    const SpinCase cases[] = {
        {{0, 90, 0}, -3, 2, 1},  // yaw: forward swings to the right
        {{90, 0, 0}, 1, 3, -2},  // pitch: forward dips down
        {{0, 0, 90}, 2, -1, 3},  // roll: right rises up
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angularVelocity.x << "," << c.angularVelocity.y << ","
                                        << c.angularVelocity.z);
        Scene scene;
        HeadlessHost host(scene);
        GameObject& parent = scene.CreateObject("Propellers");
        parent.transform().localRotation = Math::Euler(30, -45, 20);
        GameObject& blade = scene.CreateObject("Propeller");
        blade.transform().SetParent(&parent.transform(), false);
        blade.transform().localRotation = Math::Euler(0, 0, 40);
        blade.AddComponent<ForeverRotate>().angularVelocity = c.angularVelocity;
        const Transform& t = blade.transform();
        const Vector3 before[] = {t.right(), t.up(), t.forward()};
        auto was = [&](int code) { return code > 0 ? before[code - 1] : -before[-code - 1]; };

        host.Run(60);
        EXPECT_LT(glm::distance(t.right(), was(c.rightBecomes)), 1e-4f);
        EXPECT_LT(glm::distance(t.up(), was(c.upBecomes)), 1e-4f);
        EXPECT_LT(glm::distance(t.forward(), was(c.forwardBecomes)), 1e-4f);
    }
}

}  // namespace
