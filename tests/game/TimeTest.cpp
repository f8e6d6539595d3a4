/*
 * Checks who may stop and restart game time: a pause that lasts until an object is destroyed, and
 * the game being hidden. Both act on the static Time::timeScale, so the tests step frames and look
 * at the scale after each step. A pause ends in the frame after its object has gone, and time must
 * stay at 0 for as long as the game is hidden, even if a pause ends meanwhile. The parameterised
 * suite runs the two in different orders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "game/GameplayManager.h"
#include "game/Visibility.h"
#include "platform/core/Time.h"

TEST_F(GameSceneTest, PauseHoldsGameTimeUntilTheObjectIsGone) {
    StartScene();
    GameObject& pickup = scene->CreateObject("Pickup");
    manager->PauseUntilDestroy(pickup);
    scene->Destroy(pickup);
    // Asking for the destruction does not end the pause, as the object stays until the end of the
    // frame.
    EXPECT_EQ(Time::timeScale, 0);
    Frame();  // the object goes at the end of this frame
    EXPECT_EQ(Time::deltaTime, 0);
    EXPECT_EQ(Time::timeScale, 0);
    // The pause finds the object gone in this second frame and only then sets the scale back to 1.
    Frame();
    EXPECT_EQ(Time::timeScale, 1);
}

// There is one time scale and no count of pauses: the end of the first object starts time again
// although the second still exists, and the end of the second then changes nothing.
TEST_F(GameSceneTest, PausesDoNotNest) {
    StartScene();
    GameObject& first = scene->CreateObject("First");
    GameObject& second = scene->CreateObject("Second");
    manager->PauseUntilDestroy(first);
    manager->PauseUntilDestroy(second);
    scene->Destroy(first);
    Frame();
    Frame();
    EXPECT_EQ(Time::timeScale, 1);
    scene->Destroy(second);
    Frame();
    Frame();
    EXPECT_EQ(Time::timeScale, 1);
}

TEST(VisibilityTest, HiddenGameStandsStillAndSaysSo) {
    Scene scene;
    GameContext& game = GameContext::Of(scene);
    std::vector<bool> heard;
    GameEvents::Subscription hearing = game.events.Subscribe([&heard](const AnyGameEvent& e) {
        if (const auto* v = std::get_if<GameEvent::VisibilityChanged>(&e))
            heard.push_back(v->shown);
    });
    // Hiding twice in a row is told twice, so listeners hear repeats too. Ending on true leaves
    // the static time scale at 1 for the tests that follow.
    for (const bool shown : {false, false, true}) {
        Visibility::OnVisibilityChanged(game, shown);
        EXPECT_EQ(Time::timeScale, shown ? 1 : 0);
        EXPECT_EQ(game.state.shown, shown);
    }
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
}

// One thing done to the game, with the scale expected straight after it, so a case fails at the
// exact step that goes wrong.
struct VisibilityStep {
    enum Kind { Freeze, Frame, Hide, Show } kind;
    // The time scale once the step is done.
    float timeScale;
};

struct VisibilityCase {
    const char* name;
    std::vector<VisibilityStep> steps;
};

class FreezeWhileHiddenTest : public GameSceneTest,
                              public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(FreezeWhileHiddenTest, AHiddenGameStaysStillWhenAFreezeEnds) {
    StartScene();
    int step = 0;
    for (const VisibilityStep& s : GetParam().steps) {
        // The step's index appears in a failure message, as the same kind of step occurs several
        // times in a case.
        SCOPED_TRACE(step++);
        switch (s.kind) {
            case VisibilityStep::Freeze: {
                // As a pickup does: the object goes at the end of the frame it asks in.
                GameObject& pickup = scene->CreateObject("Pickup");
                manager->PauseUntilDestroy(pickup);
                scene->Destroy(pickup);
                break;
            }
            case VisibilityStep::Frame:
                Frame();
                break;
            case VisibilityStep::Hide:
                Visibility::OnVisibilityChanged(*game, false);
                break;
            case VisibilityStep::Show:
                Visibility::OnVisibilityChanged(*game, true);
                break;
        }
        EXPECT_EQ(Time::timeScale, s.timeScale);
    }
}

using V = VisibilityStep;
// In the first case the freeze would end in the frame after Hide, just as the third step of
// HiddenAfterTheFreeze brings the scale back to 1. Being hidden holds it at 0 through that frame
// and the next, and Show is what restores it. The frame after Show makes sure that no leftover
// pause stops time again.
INSTANTIATE_TEST_SUITE_P(
    Orders, FreezeWhileHiddenTest,
    ::testing::Values(
        // Hidden in the frame after a pickup, before the freeze ends in that frame.
        VisibilityCase{"HiddenAsTheFreezeEnds",
                       {{V::Freeze, 0},
                        {V::Frame, 0},
                        {V::Hide, 0},
                        {V::Frame, 0},
                        {V::Frame, 0},
                        {V::Show, 1},
                        {V::Frame, 1}}},
        // A freeze asked for and over while hidden.
        VisibilityCase{"FrozenWhileHidden",
                       {{V::Hide, 0},
                        {V::Freeze, 0},
                        {V::Frame, 0},
                        {V::Frame, 0},
                        {V::Frame, 0},
                        {V::Show, 1},
                        {V::Frame, 1}}},
        // Hidden once the freeze is over: the return still starts time again.
        VisibilityCase{"HiddenAfterTheFreeze",
                       {{V::Freeze, 0},
                        {V::Frame, 0},
                        {V::Frame, 1},
                        {V::Hide, 0},
                        {V::Frame, 0},
                        {V::Show, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });
