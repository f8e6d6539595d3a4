// The real scene and templates run by the game's own start-up, level assembly and segment
// builds in the headless host: every level's course can be laid with these pieces, and the
// runners come to rest on its road.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "course/Segment.h"
#include "data/Data.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "support/FreshGame.h"

namespace {
// A new player's first game, on a data folder without a save.
class GameStart : public FreshGame {
  protected:
    void SetUp() override { StartOnDisk(std::nullopt, 7); }

    // The next level as a replay prepares it, then every segment built in course order, as the
    // gates build them, the runner taking the shape each one is laid out for.
    void LayWholeCourse(int32_t level) {
        RaiseTo(level);
        manager->BuildGame();
        for (size_t k = 0; k < course->segments.size(); ++k) {
            Segment& segment = *course->segments[k];
            ++course->currentSegmentId;
            segment.Build();
            player->transformId = segment.GetTransformId();
        }
    }

    const GameObject& Body() const {
        const Transform& root = player->transform();
        return root.GetChild(root.childCount() - 1)->gameObject();
    }
};

TEST_F(GameStart, StartUpBindsTheSceneAndAssemblesTheFirstLevel) {
    EXPECT_EQ(course->segments.size(), 4u + 9u);
    const GameObject& body = Body();
    EXPECT_EQ(body.name, Data::TransformNames[player->transformId]);
    EXPECT_EQ(scene->Find("ReviewArea"), nullptr) << "hidden while the tutorial is up";
    // The start segment is laid out for the runner's shape: stripes on the odd lanes.
    const Transform& roads = *scene->Find("StartSegment")->transform().Find("Roads");
    const Color stripe = Data::LightestColor[run->colorIdList[player->transformId]];
    EXPECT_EQ(roads.GetChild(1)->gameObject().GetComponent<Renderer>()->material().color, stripe);
    EXPECT_NE(roads.GetChild(0)->gameObject().GetComponent<Renderer>()->material().color, stripe);
    host->Run(30);
}

TEST_F(GameStart, TheStartUpAndItsFirstFramePaintNoPictureAndSynthesiseNoSound) {
    host->Run(1);
    for (const std::string& path : Resources::AssetPaths<Sprite>())
        EXPECT_FALSE(Resources::Load<Sprite>(path).painted()) << path;
    for (const std::string& path : Resources::AssetPaths<AudioClip>())
        EXPECT_FALSE(Resources::Load<AudioClip>(path).synthesised()) << path;
}

TEST_F(GameStart, EveryLevelsCourseIsLaidWithTheseTemplates) {
    std::set<int32_t> layouts;
    std::set<std::string> pieces;
    for (int32_t level = 1; level <= 12; ++level) {
        LayWholeCourse(level);
        for (const Ref<Segment>& s : course->segments) layouts.insert(s->GetTransformId());
        for (const Transform* piece : run->gameObjects->transform().children()) {
            pieces.insert(piece->gameObject().templatePath());
        }
        host->Run(5);
    }
    EXPECT_EQ(layouts.size(), Data::TransformNames.size());
    for (const char* path :
         {"Obstacles/Wall", "Obstacles/Cannon", "Obstacles/Gate", "Obstacles/Propeller",
          "Obstacles/Spike", "Objects/Column1", "Objects/Column2", "Objects/CommonDiamond",
          "Objects/SpecialDiamond", "Objects/SpeedUp", "Objects/Slope", "Triggers/Swing",
          "UIs/MultiplierText"}) {
        EXPECT_TRUE(pieces.count(path)) << path << " never placed";
    }
}

TEST_F(GameStart, RunnersComeToRestOnTheRoad) {
    enemy->gameObject().SetActive(true);
    for (int32_t t = 0; t < static_cast<int32_t>(Data::TransformNames.size()); ++t) {
        player->transformId = t;
        player->TransformBody();
        host->Run(90);
        EXPECT_NEAR(Body().transform().position().y, 0, 0.02f) << Data::TransformNames[t];
        EXPECT_EQ(player->transform().childCount(), 1);
    }
    EXPECT_NEAR(enemy->transform().position().y, 0, 0.02f);
}
}  // namespace
