// A run traced as it plays and drawn over its course: a careless autopilot plays a session, the
// test watches the game on its own (where the runner went, where a slow-down began, which
// diamonds went) and reads the map by region.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "autopilot/Autopilot.h"
#include "autopilot/HandleKey.h"
#include "autopilot/LevelWatch.h"
#include "objects/Diamond.h"
#include "platform/core/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Player.h"
#include "session/GameSession.h"
#include "tools/CourseMap.h"
#include "tools/RunTrace.h"

namespace {

using Palette = CourseMap::Palette;

struct Case {
    const char* name;
    uint32_t seed;
    size_t run;  // from 0
    bool won;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

Color32 PixelAt(const RasterImage& image, Vector2 at) {
    return image.At(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
}

// What the test sees of the traced run, apart from the trace.
struct Seen {
    std::vector<Vector3> places;  // every 20th step
    std::vector<Vector3> slowDowns;
    std::vector<Vector3> diamondsTaken;
    LevelRecord level;
};

class RunTraceOf : public ::testing::TestWithParam<Case> {
  protected:
    // Plays the session with a hand that misses until the traced run has ended.
    void Play() {
        const Case& c = GetParam();
        GameSession session(c.seed, GameSession::NewRecord(1));
        HeadlessHost& host = session.BuildHeadless();
        trace.emplace(session.scene(), c.run, c.seed);
        Autopilot pilot(session.game(), true, Hand{0.4f, 60, 0}, c.seed);
        host.SetInputSource([&pilot](long frame) { pilot.Act(frame); });
        LevelWatch watch(session.game());
        std::vector<std::pair<Ref<GameObject>, Vector3>> diamonds;
        std::unordered_set<uint64_t> known;
        uint64_t version = 0;
        size_t ended = 0;
        float slowTime = 0;
        for (long step = 0; step < 40000 && ended <= c.run; ++step) {
            host.RunFrame();
            trace->Observe();
            const std::optional<LevelRecord> level = watch.Observe(host.frame() - 1);
            if (level && ended++ == c.run) {
                trace->RunEnded();
                seen.level = *level;
            }
            if (!trace->began() || ended > c.run) continue;
            const Player& player = session.game().Get<Player>();
            const Vector3 at = player.transform().position();
            if (step % 20 == 0) seen.places.push_back(at);
            if (slowTime <= 0 && player.slowTime > 0) seen.slowDowns.push_back(at);
            slowTime = player.slowTime;
            const GameObject& container = *session.game().Get<RunState>().gameObjects;
            if (container.transform().treeVersion() != version) {
                version = container.transform().treeVersion();
                for (const Transform* child : container.transform().children()) {
                    GameObject& object = child->gameObject();
                    if (object.GetComponent<Diamond>() &&
                        known.insert(HandleKey(object.handle())).second)
                        diamonds.emplace_back(object, object.transform().position());
                }
            }
            std::erase_if(diamonds, [this](const auto& d) {
                if (d.first) return false;
                seen.diamondsTaken.push_back(d.second);
                return true;
            });
        }
        ASSERT_GT(ended, c.run) << "the run did not end";
    }

    std::optional<RunTrace> trace;
    Seen seen;
};

}  // namespace

TEST_P(RunTraceOf, DrawsTheRunWhereItWentOverTheCourseItMet) {
    Play();
    const Case& c = GetParam();
    ASSERT_EQ(seen.level.won, c.won);
    const CoursePlan& plan = trace->plan();
    const MapPath& path = trace->path();
    EXPECT_EQ(plan.level, seen.level.level);

    // The start segment, then each segment once in course order, as far as the run's gates
    // had them built; a lost run's course stops short of the end.
    ASSERT_FALSE(plan.builds.empty());
    for (size_t i = 0; i < plan.builds.size(); ++i)
        EXPECT_EQ(plan.builds[i].index, static_cast<int>(i) - 1);
    const size_t whole = 1 + plan.segmentCount + RunTuning::endSegmentCount;
    if (c.won) {
        EXPECT_GT(plan.builds.size(), static_cast<size_t>(plan.segmentCount) + 1);
    } else {
        EXPECT_LT(plan.builds.size(), whole);
    }
    // Every place of the runner's lies on a segment the run built.
    const float built = plan.builds.back().z + RunTuning::segmentLength;
    for (const Vector3& at : seen.places) EXPECT_LT(at.z, built);

    ASSERT_GT(seen.slowDowns.size(), 0u);
    EXPECT_EQ(static_cast<int>(seen.slowDowns.size()), seen.level.obstaclesHit);
    EXPECT_EQ(static_cast<int>(path.diamonds.size()), seen.level.diamondsPicked);
    ASSERT_EQ(seen.diamondsTaken.size(), path.diamonds.size());

    const CourseMap map(plan);
    const RasterImage image = map.Draw(&path);
    for (const Vector3& at : seen.places) {
        SCOPED_TRACE("runner at " + std::to_string(at.x) + ", " + std::to_string(at.z));
        const Color32 shown = PixelAt(image, map.PixelOf(at.x, at.z));
        EXPECT_TRUE(shown == Palette::path || shown == Palette::slowedPath ||
                    shown == Palette::hit);
    }
    // The rings stand 7 pixels out from what they mark.
    for (const Vector3& at : seen.slowDowns) {
        SCOPED_TRACE("slowed at " + std::to_string(at.x) + ", " + std::to_string(at.z));
        EXPECT_EQ(PixelAt(image, map.PixelOf(at.x, at.z) + Vector2(6.5f, 0)), Palette::hit);
    }
    // A ring's side may lie under a hit's ring or a slowed stretch, but not both sides.
    for (const Vector3& d : seen.diamondsTaken) {
        SCOPED_TRACE("diamond at " + std::to_string(d.x) + ", " + std::to_string(d.z));
        EXPECT_TRUE(std::ranges::any_of(path.diamonds, [&d](const Vector3& noted) {
            return std::abs(noted.x - d.x) < 0.5f && std::abs(noted.z - d.z) < 0.5f;
        }));
        const Vector2 centre = map.PixelOf(d.x, d.z);
        EXPECT_TRUE(PixelAt(image, centre + Vector2(-6.5f, 0)) == Palette::path ||
                    PixelAt(image, centre + Vector2(6.5f, 0)) == Palette::path);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RunTraceOf,
                         ::testing::Values(Case{"WonFirstRun", 2, 0, true},
                                           Case{"LostThirdRun", 2, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });
