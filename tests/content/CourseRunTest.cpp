// The real scene and templates played in the headless host: the content's colliders, motions,
// sensors and slow-downs against the game's rules in motion. A runner that steers through every
// row its shape fits is never slowed and wins level after level; one that does not steer is
// caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CoursePilot.h"
#include "course/Segment.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "support/FreshGame.h"

namespace {
enum Shape { Normal, Short, Tall, Thin, Fat, LongHand, Winged };

// Seconds enough for any level: the course, the turn-around and the whole end stretch.
constexpr float LevelTime = 130;
constexpr float FrameTime = 1.0f / 60;

class CourseRun : public FreshGame {
  protected:
    void Start(int32_t level, uint32_t seed, float frameTime = FrameTime) {
        this->frameTime = frameTime;
        FreshGame::Start(level, seed);
    }

    // The pieces the level's builds have placed, not the segments and the end road themselves.
    std::vector<GameObject*> Pieces() const {
        std::vector<GameObject*> pieces;
        for (Transform* child : run->gameObjects->transform().children()) {
            const std::string& path = child->gameObject().templatePath();
            if (path != "Objects/Segment" && path != "Objects/EndRoad") {
                pieces.push_back(&child->gameObject());
            }
        }
        return pieces;
    }
    // The start segment laid out again, for `shape`, with the runner in that shape.
    void LayStartFor(Shape shape) {
        for (GameObject* piece : Pieces()) scene->Destroy(*piece);
        player->transformId = shape;
        player->TransformBody();
        scene->Find("StartSegment")->GetComponent<Segment>()->Build();
        host->RunFrame();
    }
    // Out of the menu as a person leaves it, into the run.
    void Run() {
        manager->PlayButton();
        manager->StartGame();
    }
    // Frames until `done` holds, the runner is caught or `seconds` have passed; the pilot
    // steers and counts hits when given.
    void Play(CoursePilot* pilot, float seconds, const std::function<bool()>& done) {
        const long frames = std::lround(seconds / frameTime);
        for (long i = 0; i < frames && !done() && !Caught(); ++i) {
            if (pilot) pilot->Steer();
            host->RunFrame();
            if (pilot) pilot->Watch();
        }
    }
    bool Caught() const { return !player->gameObject().activeSelf(); }
    float RunnerZ() const { return player->transform().position().z; }
};

struct ShapeCase {
    Shape shape;
    int32_t level;
    int framesPerSecond;
};

class OwnRows : public CourseRun, public ::testing::WithParamInterface<ShapeCase> {};

// Each shape through the rows laid out for it on the start segment: walls only at level 1, the
// hazards too at level 10. It is never slowed, picks up diamonds, and is under control again at
// the segment's end (the LongHand runner swings out of control from bar to bar).
TEST_P(OwnRows, PassedUnslowedWithDiamonds) {
    const ShapeCase c = GetParam();
    int withDiamonds = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Start(c.level, seed, 1.0f / static_cast<float>(c.framesPerSecond));
        LayStartFor(c.shape);
        Run();
        CoursePilot pilot(*game);
        Play(&pilot, 10, [this] { return RunnerZ() > 58; });
        EXPECT_FALSE(Caught()) << "seed " << seed;
        EXPECT_EQ(pilot.hits(), 0) << "seed " << seed;
        if (game->state.score > 0) ++withDiamonds;
        EXPECT_TRUE(run->controllable) << "seed " << seed;
        EXPECT_EQ(player->transformId, c.shape);
    }
    // A Fat runner cannot reach a diamond in a one-lane opening, and a row has only one.
    EXPECT_GE(withDiamonds, 3);
}

std::vector<ShapeCase> OwnRowCases() {
    std::vector<ShapeCase> cases;
    for (int shape = Normal; shape <= Winged; ++shape) {
        // At 60 frames a second, and for the hosts that run slower or faster, at 30 and 120.
        for (ShapeCase c : {ShapeCase{Normal, 1, 60}, ShapeCase{Normal, 10, 60},
                            ShapeCase{Normal, 10, 30}, ShapeCase{Normal, 10, 120}}) {
            c.shape = static_cast<Shape>(shape);
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Content, OwnRows, ::testing::ValuesIn(OwnRowCases()),
                         [](const auto& info) {
                             return std::string(Data::TransformNames[info.param.shape]) + "Level" +
                                    std::to_string(info.param.level) + "At" +
                                    std::to_string(info.param.framesPerSecond);
                         });

// The Fat layout's slope at +15 launches whatever reaches it: each body rises by its own slope
// motion (the Winged one by its two flight motions) and is back at its height before the first
// row at +27.5; the enemy leaps and lands on the road behind the runner again.
TEST_F(CourseRun, TheSlopeLaunchesEveryBodyAndTheEnemyAndLetsThemDown) {
    for (int shape = Normal; shape <= Winged; ++shape) {
        Start(1, 2);
        LayStartFor(Fat);
        player->transformId = shape;
        player->TransformBody();
        Run();
        const float rest = player->bodyCollider->bounds().min.y;
        float highest = rest, enemyHighest = 0;
        CoursePilot watch(*game);
        Play(nullptr, 3, [&] {
            watch.Watch();
            highest = std::max(highest, player->bodyCollider->bounds().min.y);
            enemyHighest = std::max(enemyHighest, enemy->transform().position().y);
            return enemy->transform().position().z > 15;
        });
        const char* name = Data::TransformNames[shape].data();
        EXPECT_GT(highest - rest, 1) << name << ": more than a level up";
        EXPECT_LT(RunnerZ(), 27.5f - 1) << name << ": still before the first row";
        EXPECT_NEAR(player->bodyCollider->bounds().min.y, rest, 0.05f) << name;
        EXPECT_EQ(watch.hits(), 0) << name;
        EXPECT_GT(enemyHighest, 5) << name;
        EXPECT_NEAR(enemy->transform().position().y, 0, 0.05f) << name;
        EXPECT_LT(enemy->transform().position().z, RunnerZ()) << name;
    }
}

// Hits in quick succession, one every row: two leave the runner ahead of the enemy, the third
// lets it catch up.
TEST_F(CourseRun, TheThirdHitInARowLetsTheEnemyCatchTheRunner) {
    for (int hits : {2, 3}) {
        Start(2, 5);
        player->transformId = Normal;
        player->TransformBody();
        Run();
        // A clear road ahead, and full-height walls across the runner's way from z 20 on.
        for (GameObject* piece : Pieces()) scene->Destroy(*piece);
        for (int h = 0; h < hits; ++h) {
            for (float x : {-0.5f, 0.5f}) {
                for (int level = 0; level <= 2; ++level) {
                    GameObject& wall = Instantiate("Obstacles/Wall");
                    wall.transform().SetParent(&run->gameObjects->transform());
                    wall.transform().SetPosition(Vector3(x, level, 20.0f + 10.0f * h));
                }
            }
        }
        CoursePilot watch(*game);
        Play(nullptr, 5, [&watch, this] {
            watch.Watch();
            return RunnerZ() > 55 || !run->controllable;
        });
        EXPECT_EQ(watch.hits(), hits);
        EXPECT_EQ(!run->controllable, hits == 3) << hits << " hits";
    }
}

// Without steering the runner meets wall after wall and is caught long before the end.
TEST_F(CourseRun, ARunnerThatNeverSteersIsCaughtOnTheFirstLevel) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Start(1, seed);
        Run();
        Play(nullptr, LevelTime, [] { return false; });
        EXPECT_TRUE(Caught()) << "seed " << seed;
        EXPECT_LT(RunnerZ(), static_cast<float>(run->length)) << "seed " << seed;
    }
}

// The pilot plays ten levels from the first: every level is won, the runner catching the enemy
// on the end stretch before the labels fall to x1.0.
TEST_F(CourseRun, ASteeringRunnerWinsTenLevelsInARow) {
    Start(1, 3);
    for (int32_t level = 1; level <= 10; ++level) {
        ASSERT_EQ(game->profile->record().currentLevel, level);
        Run();
        CoursePilot pilot(*game);
        Play(&pilot, LevelTime, [this] { return !enemy->gameObject().activeSelf(); });
        ASSERT_FALSE(Caught()) << "level " << level;
        ASSERT_TRUE(run->flipped) << "level " << level;
        const float label = (RunnerZ() - static_cast<float>(run->length) - 7.5f) / 5;
        EXPECT_GT(5 * level + 75 - label, 10) << "level " << level;
        // The win sequence pays and raises the level 1.5 s after the catch.
        Play(nullptr, 2, [this, level] { return game->profile->record().currentLevel > level; });
        manager->NextRunButton();
        host->RunFrame();
    }
    EXPECT_EQ(game->profile->record().currentLevel, 11);
}
}  // namespace
