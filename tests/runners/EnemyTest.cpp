#include <gtest/gtest.h>

#include "RunnerTest.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "motion/Move.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

TEST_F(RunnerTest, EnemyWaitsBehindTheStartUntilTheRun) {
    PlayerData record;
    record.currentLevel = 3;
    StartScene(record);
    Enemy& enemy = *Enemy::Instance;
    EXPECT_EQ(enemy.animator, enemy.GetComponent<Animator>());

    enemy.gameObject().SetActive(true);
    enemy.targetPositions = {Vector2(2, 500), Vector2(-1, 520)};
    enemy.useGravity = false;
    enemy.transform().SetPosition(Vector3(3, 2, 400));
    enemy.transform().SetRotation(Math::Euler(0, 90, 0));
    enemy.transform().localScale = Vector3(0.5f, 0.5f, 0.5f);
    enemy.animator->SetInteger("Status", 2);
    enemy.runAudio->volume = 0.5f;
    SaveSystem::PlayerData->currentLevel = 5;
    manager->BuildGame();

    ASSERT_EQ(enemy.targetPositions.size(), 1u);
    EXPECT_EQ(enemy.targetPositions.front(), Vector2(0, 545 + 5));
    EXPECT_TRUE(enemy.useGravity);
    EXPECT_EQ(enemy.transform().position(), Vector3(0, 0, -20));
    EXPECT_EQ(enemy.transform().rotation(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(enemy.transform().localScale, Vector3(1, 1, 1));
    EXPECT_EQ(enemy.GetComponent<Move>()->targets[0], Vector3(0, 0, -20));
    EXPECT_EQ(enemy.animator->GetInteger("Status"), 0);
    EXPECT_EQ(enemy.runAudio->volume, 1);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
}

TEST_F(RunnerTest, ResetEndsTheLegOfTheEnemysLift) {
    StartLevel(3);
    Run(1);
    // The final attack's lift, put away before its second is up.
    Move& lift = *enemy->GetComponent<Move>();
    lift.targets[0] = enemy->transform().position() + Vector3(0, 7, 0);
    lift.velocity = 7;
    lift.Begin();
    Frames(45);
    enemy->gameObject().SetActive(false);
    manager->BuildGame();
    // The next run: the enemy has run on from its start; no leg is left to pull it back.
    enemy->gameObject().SetActive(true);
    enemy->transform().SetPosition(Vector3(0, 0, -10));
    Time::deltaTime = 1.0f / 60;
    for (int frame = 0; frame < 20; ++frame) lift.Update();
    EXPECT_EQ(enemy->transform().position().z, -10);
}

TEST_F(RunnerTest, RunnerInstancesGoWithTheirScene) {
    StartScene();
    EXPECT_NE(Enemy::Instance, nullptr);
    EXPECT_NE(Player::Instance, nullptr);
    Stop();
    EXPECT_EQ(Enemy::Instance, nullptr);
    EXPECT_EQ(Player::Instance, nullptr);
}
