/*
 * Lays one level from the saved record, both at start-up and for each next run. It first settles
 * the run's numbers, then replaces the course objects, resets the runners, refreshes the portraits
 * and finally opens the menu or the tutorial. The order matters, because later steps read the
 * length, colours and character that earlier ones store in the run state. Two events frame the
 * work, one before anything changes and one when all is in place.
 */
#include "game/LevelAssembly.h"

#include <algorithm>
#include <string>

#include "course/Course.h"
#include "course/Segment.h"
#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "game/Hud.h"
#include "game/Menu.h"
#include "game/RunControl.h"
#include "game/SceneBindings.h"
#include "game/SceneLookup.h"
#include "game/Shop.h"
#include "motion/ActivateObjectAfterTime.h"
#include "platform/core/Cues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RichText.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

using SceneLookup::Below;
using SceneLookup::Own;

void LevelAssembly::BuildGame() {
    GameContext& game = *bindings.game;
    game.events.Emit(GameEvent::LevelLaying{});
    RunState& run = *bindings.run;
    Course& course = *bindings.course;
    const PlayerData& save = bindings.profile().record();

    run.level = save.currentLevel;
    run.character = *save.currentCharacter;
    // Row 5 serves level 5 and every level above it, so the table needs an entry for each index up
    // to 5.
    const LevelData& row = *Data::LevelData[std::min(save.currentLevel, 5)];
    int32_t segmentCount = row.segmentQuantity;
    run.transformIdList.clear();
    for (int32_t id = 0; id < row.transformQuantity; ++id) run.transformIdList.push_back(id);
    // From level 6 on the shapes vary: the list is shuffled and its first r entries dropped, which
    // leaves a random subset. The course loses as many segments, so a draw of 3 means three shapes
    // and three segments fewer.
    if (save.currentLevel >= 6) {
        Algorithm::Mix(run.transformIdList);
        int r = Random::Range(0, 5);
        run.transformIdList.erase(run.transformIdList.begin(), run.transformIdList.begin() + r);
        segmentCount -= r;
        // Uses the reduced count, so the pace fits the course that is really laid.
        run.speed = RunTuning::Pace(segmentCount);
    }

    // A drag left from the last run must not steer the new one.
    control.EndDrag();
    // Shuffled before the portraits and the shop highlight are refreshed, so that they can take
    // this level's colours.
    Algorithm::Mix(run.colorIdList);
    // Must follow the reduction above; the flip area, the course and the progress bar all rely on
    // this length.
    run.length = RunTuning::CourseLength(segmentCount);
    run.started = run.flipping = run.flipped = false;
    game.state.score = 0;
    // A win's factor belongs to its level.
    game.state.countUp.factor = 0;
    course.multiplierFactor = Course::FirstLabelFactor(save.currentLevel);

    bindings.cameraContainer->transform().SetPosition(Vector3(0, 0, 0));
    Transform& camera = bindings.MainCamera().transform();
    camera.localPosition = Vector3(0, 1, -10);
    camera.localRotation = Quaternion(1, 0, 0, 0);

    Scene& scene = run.gameObject().scene();
    // Everything laid for a level hangs under one container, so destroying it clears the old
    // course. On the first level there is none yet.
    if (GameObject* previous = run.gameObjects.get()) scene.Destroy(*previous);
    GameObject& container = scene.CreateObject("GameObjects");
    run.gameObjects = container;

    // Half the area's length before the end of the course: with a length of 500 and an area of 20
    // it is placed at 490.
    const float flipAt = static_cast<float>(run.length - RunTuning::flipAreaLength / 2);
    bindings.flipArea->transform().SetPosition(Vector3(0, 0, flipAt));
    for (Collider* collider : bindings.flipArea->GetComponentsInChildren<Collider>()) {
        collider->enabled = true;
    }

    course.Lay(container, segmentCount, run.length);

    bindings.player().Reset();
    // Follows the player's reset, so that the shadow is switched off on the body the level starts
    // with.
    control.SwitchBodyShadowOff();
    bindings.enemy().Reset();

    shop.ShowReviewCharacter();
    shop.HighlightCharacterInPlay();
    hud.ShowPlayerImage();

    bindings.startSegment->Build();
    bindings.levelText->text = "Level " + std::to_string(save.currentLevel);

    if (save.currentLevel >= 2) {
        bindings.menuBackground->SetActive(true);
        bindings.diamondImage->SetActive(true);
        bindings.slideImage->SetActive(true);
        game.SetScreen(GameScreen::Menu);
        menu.AnnounceMenu();
    } else {
        // The tutorial hides the run's view and shows the interface camera instead; PlayButton
        // turns these switches back.
        bindings.cameraContainer->SetActive(false);
        bindings.levelText->gameObject().SetActive(false);
        bindings.menuBackground->SetActive(false);
        bindings.diamondImage->SetActive(false);
        bindings.slideImage->SetActive(false);
        bindings.tutorialPlayButton->SetActive(false);
        bindings.tutorialBackground->SetActive(true);
        Own<ActivateObjectAfterTime>(*bindings.tutorialBackground).time = 2;
        bindings.reviewArea->SetActive(false);
        bindings.uICamera->SetActive(true);
        game.SetScreen(GameScreen::Tutorial);
        Cues::Announce("How to play. Slide to steer.");
    }
    // The ending screens close after either branch has put up its own screen, so one path serves
    // both the first level and a next run.
    bindings.loseBackground->SetActive(false);
    bindings.winBackground->SetActive(false);
    bindings.completeBar->SetActive(false);
    bindings.scoreText->text.clear();
    // Sent last, so that subscribers find the level, the runners and the screen ready.
    game.events.Emit(GameEvent::LevelLaid{save.currentLevel});
}
