#pragma once
// A level assembled on the game's scene, with the runner and the enemy at hand. Frame steps
// are called one by one with a chosen frame time, so each case sees exactly one step.
#include <cstdint>

#include "GameSceneTest.h"
#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

class RunnerTest : public GameSceneTest {
  protected:
    void StartLevel(int32_t level) { StartScene(GameSession::NewRecord(level)); }

    // Puts the runner into a run in `shape`, with the enemy switched on far behind.
    void Run(int32_t shape) {
        player->transformId = shape;
        player->TransformBody();
        player->running = true;
        run->started = run->controllable = true;
        SetStatus(1);
        enemy->gameObject().SetActive(true);
        Place(enemy->transform(), Vector3(0, 0, -100));
        Frame();  // the old body goes; the freeze it asked for ends with the next frame
        Frame();
    }

    void SetStatus(int status) const { player->animator->SetInteger("Status", status); }
    int Status() const { return player->animator->GetInteger("Status"); }
    int EnemyStatus() const { return enemy->animator->GetInteger("Status"); }

    static void Place(Transform& t, const Vector3& position) { t.SetPosition(position); }

    // One frame step of the runner alone.
    void StepPlayer(float dt) const {
        Time::deltaTime = dt;
        player->Update();
    }
    void StepEnemy(float dt) const {
        Time::deltaTime = dt;
        enemy->Update();
    }
    // Whole frames of the scene, 1/60 s each.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    Transform& root() const { return player->transform(); }
};
