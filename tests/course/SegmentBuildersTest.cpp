/*
 * Calls the segment's obstacle builders directly and checks the game objects they leave under
 * run.gameObjects: position, turn, tint, speed and, for gates, the enemy's target path. A case
 * makes a new stage, seeds the shared Random where chance matters, builds, and collects the pieces
 * by template path. Random outcomes are either predicted by a second generator on the same seed or
 * gathered over many seeds. A prediction holds only while the builder draws in the order the test
 * replays, so an added or reordered draw fails here even if the layout stays valid.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CourseStage.h"
#include "course/Segment.h"
#include "data/Data.h"
#include "motion/ForeverRotate.h"
#include "objects/Cannon.h"
#include "objects/Gate.h"
#include "objects/Spike.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "run/RunState.h"
#include "runners/Enemy.h"

namespace {

// The builders are called here on their own, on a segment laid out for shape 0.
struct BuilderStage : CourseStage {
    BuilderStage() : segment(AddSegment(60)) {}

    // Compares direct children only, by exact template path, and keeps child order. The tests read
    // that order as the order of building, so the first cannon or block is expected at the lowest
    // level.
    std::vector<GameObject*> Placed(std::string_view path) const {
        std::vector<GameObject*> found;
        for (Transform* child : run.gameObjects->transform().children()) {
            if (child->gameObject().templatePath() == path) found.push_back(&child->gameObject());
        }
        return found;
    }
    int PlacedCount() const { return run.gameObjects->transform().childCount(); }
    Color Obstacle() const { return Data::LighterColor[run.colorIdList[0]]; }

    Segment& segment;
};

Color ColourOf(const GameObject& object) {
    return object.GetComponent<Renderer>()->material().color;
}

bool Turned(const GameObject& object, float yaw) {
    const Quaternion q = object.transform().rotation();
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between the two, so 0.99999 allows about half a degree, and a stray pitch or
    // roll fails too.
    return std::abs(glm::dot(q, Math::Euler(0, yaw, 0))) > 0.99999f;
}

}  // namespace

TEST(SegmentBuilders, WallStacksOneTintedBlockPerLevelAndKeepsTheTemplateTurn) {
    struct Case {
        int32_t below, above;
        std::vector<float> heights;
    };
    // Both ends of a range are included: 1 to 2 gives blocks at 1 and 2, and 2 to 2 gives one
    // block with nothing beneath it. A range whose end is one below its start, such as 2 to 1, is
    // empty.
    const Case cases[] = {{0, -1, {}}, {0, 0, {0}},    {0, 2, {0, 1, 2}},
                          {2, 2, {2}}, {1, 2, {1, 2}}, {2, 1, {}}};
    for (const Case& c : cases) {
        BuilderStage stage;
        stage.segment.BuildWall(Vector3(-2.5f, 0, 77.5f), c.below, c.above);
        std::vector<float> heights;
        for (GameObject* block : stage.Placed("Obstacles/Wall")) {
            const Vector3 p = block->transform().position();
            EXPECT_EQ(Vector3(p.x, 0, p.z), Vector3(-2.5f, 0, 77.5f));
            heights.push_back(p.y);
            EXPECT_EQ(ColourOf(*block), stage.Obstacle());
            EXPECT_TRUE(Turned(*block, CourseStage::WallYaw));
        }
        EXPECT_EQ(heights, c.heights) << c.below << " to " << c.above;
        EXPECT_EQ(stage.PlacedCount(), static_cast<int>(c.heights.size()));
    }
}

TEST(SegmentBuilders, CannonsSitOnTheEdgesFacingAcrossWithPillarsUnderThem) {
    struct Case {
        int32_t below, above;
        float speed;
    };
    const Case cases[] = {{2, 2, 1}, {0, 0, 1}, {1, 2, 0.75f}, {0, 1, 0.75f}};
    for (const Case& c : cases) {
        std::set<bool> sameEdgeSeen;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            BuilderStage stage;
            Random::InitState(seed);
            stage.segment.BuildCannon(Vector3(0, 0, 97.5f), c.below, c.above);
            RandomGenerator replay(seed);
            std::vector<float> xs;
            std::vector<GameObject*> cannons = stage.Placed("Obstacles/Cannon");
            ASSERT_EQ(cannons.size(), static_cast<size_t>(c.above - c.below + 1));
            for (size_t i = 0; i < cannons.size(); ++i) {
                // One draw per cannon from the lowest up, with 1 meaning the right edge. The
                // builder may draw nothing in between, or the second cannon no longer matches.
                const bool right = replay.Range(0, 2) == 1;
                const Vector3 p = cannons[i]->transform().position();
                EXPECT_EQ(p, Vector3(right ? 5.5f : -5.5f, c.below + static_cast<float>(i), 97.5f));
                EXPECT_TRUE(Turned(*cannons[i], right ? 270 : 90));
                EXPECT_EQ(cannons[i]->GetComponent<Cannon>()->speed, c.speed);
                EXPECT_EQ(ColourOf(*cannons[i]), stage.Obstacle());
                xs.push_back(p.x);
            }
            std::vector<Vector3> expected;
            const bool sameEdge = xs.size() == 2 && xs[0] == xs[1];
            // Two cannons on one edge share the lower one's pillar, 100 below that cannon: levels
            // 1 and 2 on the same edge give one pillar at y -99, on opposite edges two at -99 and
            // -98.
            for (size_t i = 0; i < (sameEdge ? 1 : xs.size()); ++i) {
                expected.push_back(cannons[i]->transform().position() - Vector3(0, 100, 0));
            }
            std::vector<Vector3> pillars;
            for (GameObject* pillar : stage.Placed("Objects/Column1")) {
                pillars.push_back(pillar->transform().position());
                EXPECT_EQ(ColourOf(*pillar), stage.Obstacle());
                EXPECT_TRUE(Turned(*pillar, 0));
            }
            EXPECT_EQ(pillars, expected) << "seed " << seed;
            if (xs.size() == 2) sameEdgeSeen.insert(sameEdge);
        }
        if (c.above > c.below) {
            EXPECT_EQ(sameEdgeSeen.size(), 2u) << "both pairings are met";
        }
    }
}

TEST(SegmentBuilders, GatesShareTheUpperPillarAndSendTheEnemyClearOfThem) {
    std::set<float> pathsSeen;
    for (bool isEnd : {false, true}) {
        for (int32_t below : {0, 1, 2}) {
            for (uint32_t seed = 1; seed <= 12; ++seed) {
                BuilderStage stage;
                stage.segment.isEnd = isEnd;
                Random::InitState(seed);
                stage.segment.BuildGate(Vector3(0, 0, 57.5f), below, 2);
                std::vector<GameObject*> gates = stage.Placed("Obstacles/Gate");
                ASSERT_EQ(gates.size(), static_cast<size_t>(3 - below));
                // The top level is fixed at 2, so one, two or three gates run at speed 1, 0.75 or
                // 0.5.
                const float speed = 1.0f - 0.25f * static_cast<float>(2 - below);
                for (GameObject* gate : gates) {
                    const Vector3 p = gate->transform().position();
                    EXPECT_TRUE(p.x == 5.5f || p.x == -5.5f);
                    EXPECT_TRUE(Turned(*gate, p.x > 0 ? 270 : 90));
                    EXPECT_EQ(gate->GetComponent<Gate>()->speed, speed);
                    for (Renderer* mesh : gate->GetComponentsInChildren<Renderer>()) {
                        EXPECT_EQ(mesh->material().color, stage.Obstacle());
                    }
                }
                std::vector<GameObject*> pillars = stage.Placed("Objects/Column2");
                std::vector<Vector3> kept;
                for (GameObject* gate : gates) kept.push_back(gate->transform().position());
                // Of two gates on one edge the upper keeps its pillar, the reverse of the cannons.
                // Three gates keep three pillars even where edges repeat.
                if (kept.size() == 2 && kept[0].x == kept[1].x) kept.erase(kept.begin());
                ASSERT_EQ(pillars.size(), kept.size());
                for (size_t i = 0; i < kept.size(); ++i) {
                    EXPECT_EQ(pillars[i]->transform().position(), kept[i]);
                    EXPECT_TRUE(Turned(*pillars[i], kept[i].x < 0 ? 90 : 270));
                    EXPECT_EQ(ColourOf(*pillars[i]), Color::white()) << "pillars stay untinted";
                }
                std::deque<Vector2>& path = stage.enemy.targetPositions;
                if (!isEnd) {
                    EXPECT_TRUE(path.empty());
                    continue;
                }
                ASSERT_EQ(path.size(), 1u);
                // Two pillars here mean both edges are taken, so the enemy aims for the middle.
                // Otherwise the lowest kept gate decides: at 5.5 the target is -4.5, the inner
                // lane farthest from it.
                const float x = kept.size() == 2 ? 0.0f : kept[0].x < 0 ? 4.5f : -4.5f;
                EXPECT_EQ(path.front(), Vector2(x, 57.5f)) << "seed " << seed;
                pathsSeen.insert(x);
            }
        }
    }
    EXPECT_EQ(pathsSeen, (std::set<float>{-4.5f, 0, 4.5f}));
}

TEST(SegmentBuilders, APropellerStackTurnsAsOne) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        BuilderStage stage;
        Random::InitState(seed);
        stage.segment.BuildPropeller(Vector3(3.5f, 0, 67.5f), 1, 2);
        RandomGenerator replay(seed);
        // The sign is drawn before the angle, and the stack draws the pair once: both levels are
        // held to the same two values.
        const float sign = replay.Range(0, 2) == 1 ? -1.0f : 1.0f;
        const float angle = replay.Range(0.0f, 360.0f);
        std::vector<GameObject*> propellers = stage.Placed("Obstacles/Propeller");
        ASSERT_EQ(propellers.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(propellers[i]->transform().position(), Vector3(3.5f, 1 + i, 67.5f));
            Transform& blades = *propellers[i]->transform().GetChild(0);
            EXPECT_TRUE(Turned(blades.gameObject(), angle)) << "seed " << seed;
            EXPECT_EQ(blades.gameObject().GetComponent<ForeverRotate>()->angularVelocity,
                      Vector3(0, sign * CourseStage::BladeSpin, 0));
            for (Renderer* mesh : propellers[i]->GetComponentsInChildren<Renderer>()) {
                EXPECT_EQ(mesh->material().color, stage.Obstacle());
            }
        }
    }
}

TEST(SegmentBuilders, SpikesLineTheInnerLanesWithTheirTravelFactor) {
    for (int32_t height : {1, 2}) {
        BuilderStage stage;
        stage.segment.BuildSpike(Vector3(0, 0, 87.5f), height);
        std::vector<GameObject*> spikes = stage.Placed("Obstacles/Spike");
        ASSERT_EQ(spikes.size(), 10u);
        for (size_t i = 0; i < spikes.size(); ++i) {
            // Ten spikes fill -4.5 to 4.5 and leave the edge lanes at -5.5 and 5.5 free. The
            // height shows up in the speed, while y stays 0.
            EXPECT_EQ(spikes[i]->transform().position(), Vector3(-4.5f + i, 0, 87.5f));
            EXPECT_EQ(spikes[i]->GetComponent<Spike>()->speed, static_cast<float>(height));
            EXPECT_EQ(spikes[i]->GetComponentInChildren<Renderer>()->material().color,
                      stage.Obstacle());
        }
    }
}

TEST(SegmentBuilders, AnEmptyRangePlacesNothingAndDrawsNothing) {
    BuilderStage stage;
    // Only an end segment gives the enemy a target, so without this the empty path below would
    // prove nothing about an empty gate range.
    stage.segment.isEnd = true;
    Random::InitState(4);
    stage.segment.BuildCannon(Vector3(0, 0, 97.5f), 2, 1);
    stage.segment.BuildGate(Vector3(0, 0, 97.5f), 1, 0);
    stage.segment.BuildWall(Vector3(0, 0, 97.5f), 0, -1);
    EXPECT_EQ(stage.PlacedCount(), 0);
    EXPECT_TRUE(stage.enemy.targetPositions.empty());
    RandomGenerator fresh(4);
    // The shared generator must still be at its first draw for seed 4. The wide range makes a
    // match by chance unlikely after a stray draw.
    EXPECT_EQ(Random::Range(0, 1000000), fresh.Range(0, 1000000));
}
