/*
 * Checks how an Animator picks a state and poses bones as the scene steps. A state is entered
 * through SetInteger, by the controller's transitions, or directly through Play, and both show in
 * the state's name and time before a frame has run. The bones follow only in Scene::Step, which
 * advances the time and writes the sampled clip to the transforms found by path below the
 * animator. Times are normalised: 1 is one length of the clip, and they go on counting past it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "support/CapturedLog.h"

namespace {
// Quarter-second frames keep every expected time exact.
constexpr float Frame = 0.25f;

// A clip with two position keys on one bone, so its length is the length given and the pose at
// time t is a plain blend of from and to.
std::shared_ptr<AnimationClip> Clip(std::string name, bool loop, float length, Vector3 from,
                                    Vector3 to) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), loop);
    clip->AddPositionKey("Armature/Body.M", 0, from);
    clip->AddPositionKey("Armature/Body.M", length, to);
    return clip;
}

// The rig is Runner, Armature, Body.M, Head, each the child of the one before. The animator sits
// on Runner, and the clips' paths start below it.
struct AnimatorTest : ::testing::Test {
    AnimatorController controller;  // outlives the scene that plays it
    Scene scene;
    GameObject* runner = nullptr;
    Transform* body = nullptr;
    Transform* head = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        auto run = Clip("Run", true, 1, {0, 0, 0}, {1, 0, 0});
        run->AddRotationKey("Armature/Body.M/Head", 0, Math::Euler(0, 0, 0));
        run->AddRotationKey("Armature/Body.M/Head", 1, Math::Euler(0, 90, 0));
        // A bone this rig does not have: skipped, the others still posed.
        run->AddPositionKey("Armature/Tail", 0, {0, 0, -1});
        controller.name = "Animators/PlayerTest";
        // The first state is the one the animator starts in. The last value of Attack is its own
        // speed, which multiplies the frame time.
        controller.states = {
            {"Idle", Clip("Idle", true, 1, {0, 1, 0}, {0, 1, 0})},
            {"Run", run},
            {"Win", Clip("Win", false, 2, {0, 0, 0}, {0, 2, 0})},
            {"Attack", Clip("Attack", false, 1, {0, 0, 0}, {0, 0, 4}), 2},
        };
        // Win has no transition, so tests reach it through Play alone.
        controller.transitions = {
            {"Status", 0, "Idle"}, {"Status", 1, "Run"}, {"Status", 2, "Attack"}};

        runner = &scene.CreateObject("Runner");
        Transform& armature = scene.CreateObject("Armature").transform();
        armature.SetParent(&runner->transform(), false);
        body = &scene.CreateObject("Body.M").transform();
        body->SetParent(&armature, false);
        head = &scene.CreateObject("Head").transform();
        head->SetParent(body, false);
        animator = &runner->AddComponent<Animator>();
        // Set after the component was added: the animator must take up a controller whenever it is
        // given one.
        animator->controller = &controller;
    }

    float Normalized() const { return animator->GetCurrentStateNormalizedTime(); }
    // The size of the head's turn, without a sign. It equals the yaw because the head's keys turn
    // about y only.
    float HeadYaw() const { return glm::degrees(glm::angle(head->localRotation)); }
};

void ExpectAt(const Transform& t, const Vector3& p) {
    EXPECT_TRUE(Math::Approximately(t.localPosition, p))
        << t.localPosition.x << " " << t.localPosition.y << " " << t.localPosition.z;
}
}  // namespace

TEST_F(AnimatorTest, StartsInTheFirstStateAndPosesTheBonesInTheAnimationPhase) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(Normalized(), 0);
    // Choosing the starting state does not touch the bones; Idle's y of 1 appears with the first
    // frame.
    ExpectAt(*body, {0, 0, 0});
    scene.Step(Frame);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
    ExpectAt(*body, {0, 1, 0});
}

TEST_F(AnimatorTest, StatusEntersItsStateAtOnceFromTheStartAndOnlyWhenItChanges) {
    struct Step {
        int status;
        int frames;
        const char* state;
        float normalized;
    };
    // The rows run on from one another on the same animator. After three quarters of Run, the
    // unlisted value 7 lets it reach 1.0, and Attack gains 0.25 x 2 = 0.5 in one frame. The rows
    // with 0 frames show that a state is entered inside SetInteger, without waiting for a step.
    const Step steps[] = {
        {1, 1, "Run", 0.25f},    // entered from its start, then one frame
        {1, 2, "Run", 0.75f},    // the same value again: the state goes on
        {7, 1, "Run", 1.0f},     // a value no transition lists changes nothing
        {2, 1, "Attack", 0.5f},  // the state's own speed 2
        {0, 0, "Idle", 0},      {1, 0, "Run", 0},
    };
    for (const Step& s : steps) {
        animator->SetInteger("Status", s.status);
        EXPECT_EQ(animator->GetInteger("Status"), s.status);
        for (int i = 0; i < s.frames; ++i) scene.Step(Frame);
        EXPECT_EQ(animator->GetCurrentStateName(), s.state) << s.status;
        EXPECT_FLOAT_EQ(Normalized(), s.normalized) << s.status;
    }
    // A parameter that was never set reads as 0.
    EXPECT_EQ(animator->GetInteger("Other"), 0);
}

TEST_F(AnimatorTest, ClipIsSampledBetweenKeysOnTheBonesBelowTheAnimator) {
    animator->SetInteger("Status", 1);
    scene.Step(Frame);
    ExpectAt(*body, {0.25f, 0, 0});
    // A quarter of the 90 degree turn, just as the body has gone a quarter of its way.
    EXPECT_NEAR(HeadYaw(), 22.5f, 0.01f);
    scene.Step(Frame);
    ExpectAt(*body, {0.5f, 0, 0});
    EXPECT_NEAR(HeadYaw(), 45, 0.01f);
}

// Whether a time is passed makes the difference: without one, Play leaves a state that is already
// playing untouched, and with one it jumps there, even within the same state.
TEST_F(AnimatorTest, PlayFromANormalisedTimeOrContinuingTheStateAlreadyPlaying) {
    animator->Play("Run", 0, 0.5f);
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    scene.Step(Frame);
    ExpectAt(*body, {0.75f, 0, 0});

    animator->Play("Run");  // already playing: goes on
    scene.Step(Frame);
    EXPECT_FLOAT_EQ(Normalized(), 1.0f);
    ExpectAt(*body, {0, 0, 0});  // a loop starts over

    animator->Play("Run", 0, 2.25f);  // a later turn of the loop
    // From 2.25 the frame leads to 2.5. The whole turns are dropped for the pose, which is taken
    // at 0.5, but kept in the normalised time.
    scene.Step(Frame);
    EXPECT_FLOAT_EQ(Normalized(), 2.5f);
    ExpectAt(*body, {0.5f, 0, 0});

    animator->Play("Win");  // another state, no time: from its start
    EXPECT_EQ(animator->GetCurrentStateName(), "Win");
    EXPECT_EQ(Normalized(), 0);

    animator->Play("Run", 0, 0.25f);
    animator->Play("Run", 0, 0);  // a time given restarts even the state already playing
    EXPECT_EQ(Normalized(), 0);
}

TEST_F(AnimatorTest, OneShotClipHoldsItsLastPoseWhileTheTimeGoesOn) {
    // Win lasts 2 seconds, so 0.75 is 1.5 seconds in, and one frame brings it to 1.75. Four more
    // make 2.75 seconds, or 1.375 lengths, while the body stays at the last key's y of 2.
    animator->Play("Win", 0, 0.75f);
    scene.Step(Frame);
    ExpectAt(*body, {0, 1.75f, 0});
    for (int i = 0; i < 4; ++i) scene.Step(Frame);
    EXPECT_FLOAT_EQ(Normalized(), 1.375f);
    ExpectAt(*body, {0, 2, 0});
}

TEST_F(AnimatorTest, SpeedZeroHoldsThePoseAndKeepsWritingIt) {
    animator->Play("Win", 0, 0.5f);
    animator->speed = 0;
    scene.Step(Frame);
    ExpectAt(*body, {0, 1, 0});
    // The bone is moved away from outside. With the time standing still the animator must still
    // write its pose each frame, which brings the bone back to y 1.
    body->localPosition = {5, 5, 5};
    for (int i = 0; i < 3; ++i) scene.Step(Frame);
    EXPECT_EQ(Normalized(), 0.5f);
    ExpectAt(*body, {0, 1, 0});
    // At speed 2 a frame adds half a second, a quarter of Win's length.
    animator->speed = 2;
    scene.Step(Frame);
    EXPECT_FLOAT_EQ(Normalized(), 0.75f);
}

// Stopping freezes the time and leaves the bones to others. Resuming goes on from the frozen time:
// the two frames missed are not made up, so the first one after adds just 0.25.
TEST_F(AnimatorTest, InactiveOrDisabledAnimatorNeitherAdvancesNorPoses) {
    animator->SetInteger("Status", 1);
    scene.Step(Frame);
    ExpectAt(*body, {0.25f, 0, 0});
    // Lambdas without captures turn into plain function pointers, so each way of stopping can sit
    // in the table beside its undoing.
    struct Case {
        const char* what;
        void (*stop)(Animator&);
        void (*resume)(Animator&);
    };
    const Case cases[] = {
        {"object inactive", [](Animator& a) { a.gameObject().SetActive(false); },
         [](Animator& a) { a.gameObject().SetActive(true); }},
        {"component disabled", [](Animator& a) { a.enabled = false; },
         [](Animator& a) { a.enabled = true; }},
    };
    for (const Case& c : cases) {
        const float before = Normalized();
        c.stop(*animator);
        body->localPosition = {9, 9, 9};
        scene.Step(Frame);
        scene.Step(Frame);
        EXPECT_EQ(Normalized(), before) << c.what;
        ExpectAt(*body, {9, 9, 9});
        c.resume(*animator);
        scene.Step(Frame);
        EXPECT_FLOAT_EQ(Normalized(), before + 0.25f) << c.what;
    }
}

TEST_F(AnimatorTest, AnimatorOnAnObjectNeverActivatedIsNotRun) {
    GameObject& hidden = scene.CreateObject("Hidden");
    // Switched off before the component is added, so the animator has never been active when the
    // system's list is checked.
    hidden.SetActive(false);
    Animator& sleeping = hidden.AddComponent<Animator>();
    sleeping.controller = &controller;
    AnimationSystem& system = scene.System<AnimationSystem>();
    EXPECT_EQ(system.animators(), (std::vector<Animator*>{animator}));
    scene.Step(Frame);
    EXPECT_EQ(sleeping.GetCurrentStateNormalizedTime(), 0);
    // Activation puts the animator on the system's list, and its time starts with the next frame.
    hidden.SetActive(true);
    scene.Step(Frame);
    EXPECT_FLOAT_EQ(sleeping.GetCurrentStateNormalizedTime(), 0.25f);
    Destroy(hidden);
    // By the end of this step the destroyed animator must be off the list, or the system would be
    // left with a dangling pointer.
    scene.Step(Frame);
    EXPECT_EQ(system.animators(), (std::vector<Animator*>{animator}));
}

TEST_F(AnimatorTest, BonesMadeAfterTheAnimatorOrDestroyedUnderItAreHandled) {
    GameObject& figure = scene.CreateObject("Figure");
    Animator& late = figure.AddComponent<Animator>();
    late.controller = &controller;
    late.Play("Win", 0, 0.5f);
    // With speed 0 the time stays at 0.5, so the pose to expect is y 1 however many frames pass
    // before the bones exist.
    late.speed = 0;
    scene.Step(Frame);  // no bones yet: nothing to pose, nothing breaks

    Transform& armature = scene.CreateObject("Armature").transform();
    armature.SetParent(&figure.transform(), false);
    Transform& lateBody = scene.CreateObject("Body.M").transform();
    lateBody.SetParent(&armature, false);
    // The bones are looked for again after an earlier frame found none, so a figure may be built
    // under an animator that already runs.
    scene.Step(Frame);
    ExpectAt(lateBody, {0, 1, 0});

    Destroy(lateBody.gameObject());
    scene.Step(Frame);
    scene.Step(Frame);
    // Losing its only posed bone does not disturb the animator's state or time.
    EXPECT_EQ(late.GetCurrentStateNormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, NewControllerStartsOverInItsFirstStateKeepingTheParameters) {
    animator->SetInteger("Status", 2);
    scene.Step(Frame);
    AnimatorController other;
    other.states = {{"Fly", Clip("Fly", true, 1, {0, 3, 0}, {0, 3, 0})}};
    animator->controller = &other;
    // The change shows without a frame in between. The parameters belong to the animator and not
    // to the controller, so Status keeps its 2.
    EXPECT_EQ(animator->GetCurrentStateName(), "Fly");
    EXPECT_EQ(Normalized(), 0);
    EXPECT_EQ(animator->GetInteger("Status"), 2);
    scene.Step(Frame);
    ExpectAt(*body, {0, 3, 0});
}

TEST_F(AnimatorTest, UnknownStateLayerOrTimeChangeNothingButAreLogged) {
    {
        // Swim is no state of the controller and layer 1 does not exist, so each of those calls
        // logs one line and leaves Run at 0.5.
        TestSupport::CapturedLog log;
        animator->Play("Run", 0, 0.5f);
        animator->Play("Swim");
        animator->Play("Idle", 1, 0);
        EXPECT_EQ(log.lines.size(), 2u);
    }
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
    EXPECT_EQ(Normalized(), 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(1), "");

    // A NaN time does not make Play refuse the call: Win is entered, from its start.
    animator->Play("Win", 0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(animator->GetCurrentStateName(), "Win");
    EXPECT_EQ(Normalized(), 0);
}

// Parameters are stored even with no controller to react to them, while there is no state to play,
// name or time.
TEST(Animator, WithoutAControllerEverythingIsHarmless) {
    Scene scene;
    Animator& animator = scene.CreateObject("Bare").AddComponent<Animator>();
    {
        // Keeps what the calls log out of the test's output; the lines themselves are not checked.
        const TestSupport::CapturedLog quiet;
        animator.SetInteger("Status", 3);
        animator.Play("Run");
    }
    scene.Step(Frame);
    EXPECT_EQ(animator.GetInteger("Status"), 3);
    EXPECT_EQ(animator.GetCurrentStateName(), "");
    EXPECT_EQ(animator.GetCurrentStateNormalizedTime(), 0);
}
