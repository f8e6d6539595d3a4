#include <gtest/gtest.h>

#include "GameTestScene.h"
#include "game/GameplayManager.h"
#include "game/Visibility.h"
#include "platform/core/Time.h"

TEST_F(GameSceneTest, PauseHoldsGameTimeUntilTheObjectIsGone) {
    StartScene();
    GameObject& pickup = scene->CreateObject("Pickup");
    manager->PauseUntilDestroy(pickup);
    scene->Destroy(pickup);
    EXPECT_EQ(Time::timeScale, 0);
    Frame();  // the object goes at the end of this frame
    EXPECT_EQ(Time::deltaTime, 0);
    EXPECT_EQ(Time::timeScale, 0);
    Frame();
    EXPECT_EQ(Time::timeScale, 1);
}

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

TEST(VisibilityTest, HiddenGameStandsStill) {
    Time::Reset();
    Visibility::OnVisibilityChanged(false);
    EXPECT_EQ(Time::timeScale, 0);
    Visibility::OnVisibilityChanged(false);
    EXPECT_EQ(Time::timeScale, 0);
    Visibility::OnVisibilityChanged(true);
    EXPECT_EQ(Time::timeScale, 1);
}
