/*
 * Starts the game scene from a record at a chosen level and checks what the build leaves behind:
 * the course's segments, the draws of shapes and pace, the screens shown, the preview and runner,
 * the camera and the flip area. Tests of a rebuild first change the level, the seed or the scene's
 * state, then call BuildGame or NextRunButton on the same scene and read the results from `run`,
 * `course`, `player` and `manager`. The random cases depend on the shared generator, so its seed
 * or state has to be set right before the level is laid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "course/Segment.h"
#include "data/Data.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "game/LevelAssembly.h"
#include "motion/ActivateObjectAfterTime.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {

PlayerData Level(int32_t level) {
    PlayerData record;
    record.currentLevel = level;
    return record;
}

// Direct children only, in their sibling order; CoursePieces is the one that goes deeper.
std::vector<GameObject*> Children(const Transform& parent) {
    std::vector<GameObject*> children;
    for (Transform* child : parent.children()) children.push_back(&child->gameObject());
    return children;
}

// Looks at the scene's roots alone, so an object of the same name further down is not counted.
int RootsNamed(const Scene& scene, std::string_view name) {
    return static_cast<int>(
        std::count_if(scene.rootTransforms().begin(), scene.rootTransforms().end(),
                      [&](const Transform* t) { return t->gameObject().name == name; }));
}

// Every piece below `parent`, named by its name and place.
void CoursePieces(const Transform& parent, std::vector<std::string>& pieces) {
    // Depth first, each piece before its own children, so two lists are equal only if the nesting
    // order agrees as well. The positions are taken in the world, not relative to the parent, and
    // std::to_string rounds them to six decimals.
    for (const Transform* piece : parent.children()) {
        const Vector3 at = piece->position();
        pieces.push_back(piece->gameObject().name + " " + std::to_string(at.x) + " " +
                         std::to_string(at.y) + " " + std::to_string(at.z));
        CoursePieces(*piece, pieces);
    }
}

// The container itself is left out; the list begins with its children.
std::vector<std::string> CoursePieces(const RunState& run) {
    std::vector<std::string> pieces;
    CoursePieces(run.gameObjects->transform(), pieces);
    return pieces;
}

}  // namespace

// What a level without random draws has to give. `transforms` counts the shape ids and `segments`
// the ordinary segments before the end ones. The rows keep segments = transforms + 1 and length =
// 60 * segments + 65: level 1 has 3 shapes, 4 segments and a length of 4 * 60 + 65 = 305.
struct LevelCase {
    int32_t level;
    int32_t transforms;
    int32_t segments;
    int32_t length;
};

class LevelTableTest : public GameSceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTableTest, CourseIsLaidOutAlongZ) {
    const LevelCase& c = GetParam();
    StartScene(Level(c.level));

    // The ids are expected in plain rising order, so these levels neither shuffle nor drop any,
    // unlike those from level 6 on.
    std::vector<int32_t> ids(c.transforms);
    for (int32_t i = 0; i < c.transforms; ++i) ids[i] = i;
    EXPECT_EQ(run->transformIdList, ids);
    EXPECT_EQ(run->length, c.length);
    EXPECT_EQ(course->multiplierFactor, 5 * c.level + 75);
    EXPECT_EQ(run->speed, 1);
    EXPECT_EQ(course->currentSegmentId, 0);
    EXPECT_FALSE(run->started);
    EXPECT_EQ(manager->bindings.flipArea->transform().position(), Vector3(0, 0, c.length - 5));

    // Nine end segments follow the ordinary ones in the same list, so level 1 has 4 + 9 = 13.
    ASSERT_EQ(course->segments.size(), static_cast<size_t>(c.segments + 9));
    GameObject& container = *run->gameObjects;
    for (size_t i = 0; i < course->segments.size(); ++i) {
        Segment& segment = *course->segments[i];
        const bool isEnd = i >= static_cast<size_t>(c.segments);
        // At level 1 the ordinary segments stand at 60, 120, 180 and 240, and the end ones at 310,
        // 370 and so on up to 790. The index is unsigned, so `i - c.segments` would wrap for an
        // ordinary segment; the condition keeps it from being evaluated there.
        const float z = isEnd ? c.length + 5 + 60.0f * (i - c.segments) : 60.0f * (i + 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(segment.isEnd, isEnd);
        EXPECT_EQ(segment.transform().position(), Vector3(0, 0, z));
        EXPECT_EQ(segment.transform().parent(), &container.transform());
    }
    // The end road lies in the container but is no part of `course->segments`, so it is looked up
    // by the template it was made from.
    std::vector<GameObject*> placed = Children(container.transform());
    auto endRoad = std::find_if(placed.begin(), placed.end(), [](GameObject* o) {
        return o->templatePath() == "Objects/EndRoad";
    });
    ASSERT_NE(endRoad, placed.end());
    // One step of 60 beyond the last end segment: 790 + 60 = 850 = 305 + 545 at level 1.
    EXPECT_EQ((*endRoad)->transform().position(), Vector3(0, 0, c.length + 545));
    // The target's second component is a place along z, here that of the first end segment.
    EXPECT_EQ(enemy->targetPositions.front(), Vector2(0, c.length + 5));
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, LevelTableTest,
                         ::testing::Values(LevelCase{1, 3, 4, 305}, LevelCase{2, 4, 5, 365},
                                           LevelCase{3, 5, 6, 425}, LevelCase{4, 6, 7, 485},
                                           LevelCase{5, 7, 8, 545}));

// The generator's state as a level starts to be laid names its course, whatever came before:
// a course laid again from it in a game of another seed is the same, piece for piece.
TEST_F(GameSceneTest, ALevelLaidFromAKeptGeneratorStateIsTheSameCourse) {
    std::array<uint32_t, 4> kept{};
    StartScene(Level(7), 4);
    // The level laid by StartScene came before this subscription, so `kept` is filled by the next
    // laying. The subscription object is held in a variable to stay in force until then.
    GameEvents::Subscription keeping = game->events.Subscribe([&kept](const AnyGameEvent& e) {
        if (std::holds_alternative<GameEvent::LevelLaying>(e)) kept = Random::Shared().State();
    });
    manager->NextRunButton();
    const std::vector<std::string> laid = CoursePieces(*run);
    Stop();

    StartScene(Level(7), 5);
    // Shows that seed 5 by itself gives another course. Without this, the equality at the end
    // could hold even if the restored state had no effect.
    ASSERT_NE(CoursePieces(*run), laid);
    // The state is put back inside the event, after whatever NextRunButton may have drawn before
    // it and ahead of the draws that lay the course.
    GameEvents::Subscription setting = game->events.Subscribe([kept](const AnyGameEvent& e) {
        if (std::holds_alternative<GameEvent::LevelLaying>(e)) Random::Shared().SetState(kept);
    });
    manager->NextRunButton();
    EXPECT_EQ(CoursePieces(*run), laid);
}

TEST_F(GameSceneTest, LaterLevelsDrawTheirShapesAndPace) {
    StartScene(Level(6));
    std::set<int> seen;
    // The same 40 seeds are played at each level, and the expected shapes and pace do not depend
    // on the level; the multiplier does.
    for (int32_t level : {6, 7, 12, 30}) {
        RaiseTo(level);
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            // The shuffle of the seven ids comes first, then the number of them to drop.
            RandomGenerator expected(seed);
            std::vector<int32_t> ids = {0, 1, 2, 3, 4, 5, 6};
            // This repeats the build's draws one for one: seven swaps, each with a partner from
            // the whole list. Another shuffle, even a fair one, would use up different draws and
            // give another order.
            for (int i = 0; i < 7; ++i) std::swap(ids[i], ids[expected.Range(0, 7)]);
            // The upper bound is exclusive, so 0 to 4 ids are dropped, and always from the front
            // of the shuffled list. Between 3 and 7 remain.
            const int r = expected.Range(0, 5);
            ids.erase(ids.begin(), ids.begin() + r);

            // Nothing may draw between the seeding and the build, or the two sequences would be
            // out of step.
            Random::InitState(seed);
            manager->BuildGame();
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            seen.insert(r);
            EXPECT_EQ(run->transformIdList, ids);
            // With r = 2 five ids remain, which gives 6 ordinary segments and 15 in all, a speed
            // of 9 / 7 and a length of 60 * 6 + 65 = 425.
            EXPECT_EQ(course->segments.size(), static_cast<size_t>(8 - r + 9));
            EXPECT_EQ(run->speed, 9.0f / static_cast<float>(9 - r));
            EXPECT_EQ(run->length, 60 * (8 - r) + 65);
            EXPECT_EQ(course->multiplierFactor, 5 * level + 75);
        }
    }
    // Guards the seeds themselves: each possible drop has to have come up, or some of the paces
    // would have gone untested.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(GameSceneTest, PaceOfEveryDropIsExact) {
    StartScene(Level(9));
    // Indexed by the number of dropped ids, as 9 / (9 - r): 9 / 8 = 1.125 for one, 9 / 5 = 1.8 for
    // four. The comparison below is exact, with no tolerance.
    const float paces[] = {1.0f, 1.125f, 9.0f / 7.0f, 1.5f, 1.8f};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        manager->BuildGame();
        // The drop is worked out from the ids that are left. More than seven ids would wrap this
        // unsigned value to a huge one, which the assertion stops before it is used as an index.
        const size_t r = 7 - run->transformIdList.size();
        ASSERT_LT(r, 5u);
        EXPECT_EQ(run->speed, paces[r]);
    }
}

TEST_F(GameSceneTest, FirstLevelShowsTheTutorial) {
    StartScene(Level(1));
    EXPECT_FALSE(manager->bindings.cameraContainer->activeSelf());
    EXPECT_FALSE(manager->bindings.levelText->gameObject().activeSelf());
    EXPECT_FALSE(manager->bindings.menuBackground->activeSelf());
    EXPECT_FALSE(manager->bindings.diamondImage->activeSelf());
    EXPECT_FALSE(manager->bindings.slideImage->activeSelf());
    EXPECT_FALSE(manager->bindings.tutorialPlayButton->activeSelf());
    EXPECT_TRUE(manager->bindings.tutorialBackground->activeSelf());
    // The countdown has run for one frame since the start-up; a rebuild arms it afresh.
    manager->BuildGame();
    EXPECT_EQ(Get<ActivateObjectAfterTime>("PlayerInterface/TutorialBackground").time, 2);
    EXPECT_FALSE(manager->bindings.reviewArea->activeSelf());
    // The tutorial has the UI camera on and the camera container and review area off; from level 2
    // on it is the other way round.
    EXPECT_TRUE(manager->bindings.uICamera->activeSelf());
    EXPECT_EQ(manager->bindings.levelText->text, "Level 1");
}

TEST_F(GameSceneTest, LaterLevelsShowTheMenu) {
    StartScene(Level(2));
    for (const char* path : {"PlayerInterface/MenuBackground", "PlayerInterface/DiamondImage",
                             "PlayerInterface/SlideImage", "CameraContainer", "ReviewArea"}) {
        EXPECT_TRUE(At(path).activeSelf()) << path;
    }
    for (const char* path :
         {"PlayerInterface/LoseBackground", "PlayerInterface/WinBackground",
          "PlayerInterface/CompleteBar", "UICamera", "PlayerInterface/ShopBackground",
          "PlayerInterface/TutorialBackground"}) {
        EXPECT_FALSE(At(path).activeSelf()) << path;
    }
    EXPECT_EQ(manager->bindings.levelText->text, "Level 2");
}

TEST_F(GameSceneTest, ASecondBuildLeavesOneCourseAndOnePreview) {
    StartScene(Level(3));
    // Kept for its address alone; it is not dereferenced after the rebuild.
    GameObject* firstContainer = run->gameObjects.get();
    // From here to the rebuild the scene is made to look like a finished run, so that a value the
    // build fails to reset shows up below.
    manager->bindings.scoreText->text = "12";
    manager->bindings.winBackground->SetActive(true);
    manager->bindings.loseBackground->SetActive(true);
    game->state.score = 12;
    run->started = run->flipping = run->flipped = true;
    course->currentSegmentId = 4;

    manager->BuildGame();
    Frame();
    EXPECT_EQ(RootsNamed(*scene, "GameObjects"), 1);
    EXPECT_NE(run->gameObjects.get(), firstContainer);
    // A preview or a runner's body left over from the first build would make these counts 2.
    EXPECT_EQ(manager->bindings.reviewArea->transform().GetChild(0)->childCount(), 1);
    EXPECT_EQ(player->transform().childCount(), 1);
    EXPECT_EQ(manager->bindings.scoreText->text, "");
    EXPECT_FALSE(manager->bindings.winBackground->activeSelf());
    EXPECT_FALSE(manager->bindings.loseBackground->activeSelf());
    EXPECT_EQ(game->state.score, 0);
    EXPECT_FALSE(run->started || run->flipping || run->flipped);
    EXPECT_EQ(course->currentSegmentId, 0);
    EXPECT_EQ(course->segments.size(), 6u + 9u);
    for (const Ref<Segment>& segment : course->segments) EXPECT_TRUE(segment);
}

TEST_F(GameSceneTest, PreviewAndRunnerShowTheSameShapeAndColour) {
    const std::string character(Data::CharacterNames[2]);
    PlayerData record = Level(4);
    record.currentCharacter = character;
    record.ownedCharacters = {"Slime1", character};
    for (uint32_t seed : {3u, 17u, 99u}) {
        StartScene(record, seed);
        // The shape is an index into two tables: TransformNames gives its name, and `colorIdList`
        // gives the id of the colour that this level pairs with it. The preview, the body, the
        // shop page and the progress bar are all held against this one pair.
        const int32_t shape = player->transformId;
        const std::string name(Data::TransformNames[shape]);
        const Color color = Data::Color[run->colorIdList[shape]];
        SCOPED_TRACE(name);

        GameObject& preview = *manager->shop.reviewCharacter;
        EXPECT_EQ(preview.templatePath(), "Models/" + character + name);
        EXPECT_EQ(preview.transform().parent(),
                  manager->bindings.reviewArea->transform().GetChild(0));
        EXPECT_EQ(preview.transform().localPosition, Vector3(0, 0, 0));
        EXPECT_EQ(preview.transform().localScale, Vector3(1, 1, 1));
        SkinnedMeshRenderer& previewMesh = *preview.GetComponentInChildren<SkinnedMeshRenderer>();
        EXPECT_EQ(previewMesh.material().color, color);
        EXPECT_EQ(previewMesh.gameObject().layer, 5);

        Transform& runner = player->transform();
        // The body is taken as the runner's last child.
        GameObject& body = runner.GetChild(runner.childCount() - 1)->gameObject();
        EXPECT_EQ(body.name, name);
        SkinnedMeshRenderer& bodyMesh = *body.GetComponentInChildren<SkinnedMeshRenderer>();
        EXPECT_EQ(bodyMesh.material().color, color);
        EXPECT_FALSE(bodyMesh.receiveShadows);

        Transform& page = *manager->bindings.selectButtonLists->transform().GetChild(0);
        EXPECT_EQ(page.GetChild(2)->gameObject().GetComponent<Image>()->color,
                  Color(Data::LighterColor[run->colorIdList[shape]]));
        // Sprites are compared by address, which relies on Resources::Load giving the same object
        // for the same path.
        EXPECT_EQ(Get<Image>("PlayerInterface/CompleteBar/PlayerImage").sprite,
                  &Resources::Load<Sprite>("Sprites/Characters/" + character + "Background"));
        EXPECT_EQ(Get<Image>("PlayerInterface/CompleteBar/PlayerImage/Image").sprite,
                  &Resources::Load<Sprite>("Sprites/Characters/" + character));
        EXPECT_EQ(Get<Image>("PlayerInterface/CompleteBar/PlayerImage/Image").color, color);
    }
}

TEST_F(GameSceneTest, StartSegmentIsLaidOutForTheRunnerInThisLevelsColours) {
    for (uint32_t seed : {5u, 6u, 7u}) {
        StartScene(Level(5), seed);
        Segment& start = Get<Segment>("StartSegment");
        const int32_t shape = player->transformId;
        EXPECT_EQ(start.GetTransformId(), shape);
        const Color stripe = Data::LightestColor[run->colorIdList[shape]];
        Transform& roads = *start.transform().Find("Roads");
        // The stripes are the odd children of "Roads"; the even ones are not checked.
        for (int i = 1; i < roads.childCount(); i += 2) {
            EXPECT_EQ(
                roads.GetChild(i)->gameObject().GetComponent<MeshRenderer>()->material().color,
                stripe);
        }
    }
}

TEST_F(GameSceneTest, CameraReturnsToTheMenuView) {
    StartScene(Level(2));
    Transform& container = manager->bindings.cameraContainer->transform();
    Transform& camera = manager->MainCamera().transform();
    // The camera is moved away first, both its container in the world and the camera within it, as
    // a rebuild that did nothing would otherwise pass.
    container.SetPosition(Vector3(1, 2, 300));
    camera.localPosition = Vector3(0, 8, -4);
    camera.localRotation = Math::Euler(30, 0, 0);
    manager->BuildGame();
    EXPECT_EQ(container.position(), Vector3(0, 0, 0));
    EXPECT_EQ(camera.localPosition, Vector3(0, 1, -10));
    EXPECT_EQ(camera.localRotation, Quaternion(1, 0, 0, 0));
}

TEST_F(GameSceneTest, FlipAreaTriggersAreArmedAgain) {
    StartScene(Level(2));
    std::vector<Collider*> triggers;
    // The triggers are gathered before the rebuild and looked at again after it, so it has to
    // re-enable these same colliders.
    for (Collider* collider : manager->bindings.flipArea->GetComponentsInChildren<Collider>()) {
        if (collider->isTrigger) triggers.push_back(collider);
    }
    ASSERT_EQ(triggers.size(), 3u);
    for (Collider* trigger : triggers) trigger->enabled = false;
    RaiseTo(4);
    manager->BuildGame();
    for (Collider* trigger : triggers) EXPECT_TRUE(trigger->enabled);
    // Level 4 is 485 long and the area stands 5 before that; at level 2 it stood at 365 - 5 = 360,
    // so it has moved along with the new length.
    EXPECT_EQ(manager->bindings.flipArea->transform().position(), Vector3(0, 0, 480));
}
