/*
 * Checks that rebuilding the game puts an enemy left over from an earlier run back to its starting
 * state, and that destroyed runners can no longer be found. The tests bring up a scene through the
 * RunnerTest fixture, disturb the enemy's fields, transform and Move, then let BuildGame restore
 * them. The Move counts as much as the transform, because a leg still under way would shift the
 * enemy on a later update.
 */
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
    Enemy& chaser = *enemy;
    EXPECT_EQ(chaser.animator, chaser.GetComponent<Animator>());

    // Each value set below differs from the one expected after BuildGame, so a field that the
    // reset forgets will show.
    chaser.gameObject().SetActive(true);
    chaser.targetPositions = {Vector2(2, 500), Vector2(-1, 520)};
    chaser.useGravity = false;
    chaser.transform().SetPosition(Vector3(3, 2, 400));
    chaser.transform().SetRotation(Math::Euler(0, 90, 0));
    chaser.transform().localScale = Vector3(0.5f, 0.5f, 0.5f);
    chaser.animator->SetInteger("Status", 2);
    chaser.runAudio->volume = 0.5f;
    RaiseTo(5);
    manager->BuildGame();

    // Two stale points went in and one comes out, so the list is replaced and not appended to.
    ASSERT_EQ(chaser.targetPositions.size(), 1u);
    EXPECT_EQ(chaser.targetPositions.front(), Vector2(0, 545 + 5));
    EXPECT_TRUE(chaser.useGravity);
    EXPECT_EQ(chaser.transform().position(), Vector3(0, 0, -20));
    EXPECT_EQ(chaser.transform().rotation(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(chaser.transform().localScale, Vector3(1, 1, 1));
    EXPECT_EQ(chaser.GetComponent<Move>()->targets[0], Vector3(0, 0, -20));
    EXPECT_EQ(chaser.animator->GetInteger("Status"), 0);
    EXPECT_EQ(chaser.runAudio->volume, 1);
    EXPECT_FALSE(chaser.gameObject().activeSelf());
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
    // Update is called by hand, so the step length must be set by hand too, and only the Move can
    // shift the enemy here.
    Time::deltaTime = 1.0f / 60;
    for (int frame = 0; frame < 20; ++frame) lift.Update();
    EXPECT_EQ(enemy->transform().position().z, -10);
}

TEST_F(RunnerTest, RunnersLeaveTheirScenesContextWithTheirObjects) {
    StartScene();
    EXPECT_EQ(game->Find<Enemy>(), enemy);
    EXPECT_EQ(game->Find<Player>(), player);
    scene->Destroy(enemy->gameObject());
    scene->Destroy(player->gameObject());
    // Destroyed objects go with the frame, so one has to run before the lookups.
    host->RunFrame();
    EXPECT_EQ(game->Find<Enemy>(), nullptr);
    EXPECT_EQ(game->Find<Player>(), nullptr);
}
