/*
 * Fills the table of scene pointers that the other game classes work through. Bind has to run
 * first: the pointers start null and the accessors follow them without a test. A missing object or
 * component ends the program during Bind, so later code needs no null checks of its own. The
 * camera, the runner and the enemy are not stored but looked up at each call.
 */
#include "game/SceneBindings.h"

#include "course/Course.h"
#include "course/Segment.h"
#include "game/SceneLookup.h"
#include "motion/Rotate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

using SceneLookup::Below;
using SceneLookup::Global;
using SceneLookup::Need;
using SceneLookup::Own;

// The order matters: a panel is found below the canvas root first, then its parts below that
// panel. A line moved above the one that sets its parent would follow a null pointer.
void SceneBindings::Bind(GameObject& controller) {
    game = &GameContext::Of(controller.scene());
    run = &Own<RunState>(controller);
    course = &Own<Course>(controller);
    cameraContainer = &Global("CameraContainer");
    uICamera = &Global("UICamera");
    // Global finds active objects only, so this one must start active and can be switched off only
    // once found. Binding again while it is off would end the program.
    uICamera->SetActive(false);
    reviewArea = &Global("ReviewArea");
    flipArea = &Global("FlipArea");
    startSegment = &Own<Segment>(Global("StartSegment"));
    playerInterface = &Global("PlayerInterface");
    // Below also finds inactive objects, so the panels may start hidden; only the canvas root must
    // be active.
    menuBackground = &Below(*playerInterface, "MenuBackground");
    // Own looks at the named object alone, so the path has to reach the child that carries the
    // Image.
    audioButton = &Own<Image>(Below(*menuBackground, "AudioButton/Image"));
    shopButton = &Own<Rotate>(Below(*menuBackground, "ShopButton"));
    tutorialBackground = &Below(*playerInterface, "TutorialBackground");
    tutorialPlayButton = &Below(*tutorialBackground, "PlayButton");
    shopBackground = &Below(*playerInterface, "ShopBackground");
    selectButtonLists = &Below(*shopBackground, "SelectButtonLists");
    dotList = &Below(*shopBackground, "DotList");
    GameObject& unlock = Below(*shopBackground, "UnlockButton");
    unlockButton = &Own<Button>(unlock);
    GameObject& price = Below(unlock, "DiamondImage");
    // The shop starts hidden, so its labels are looked up among inactive objects too.
    unlockDiamondText = &Need(price.GetComponentInChildren<Text>(true), price);
    loseBackground = &Below(*playerInterface, "LoseBackground");
    loseDiamondText = &Own<Text>(Below(*loseBackground, "DiamondText"));
    retryButton = &Below(*loseBackground, "RetryButton");
    winBackground = &Below(*playerInterface, "WinBackground");
    winDiamondText = &Own<Text>(Below(*winBackground, "DiamondText"));
    nextButton = &Below(*winBackground, "NextButton");
    levelText = &Own<RichText>(Below(*playerInterface, "LevelText"));
    diamondImage = &Below(*playerInterface, "DiamondImage");
    // Found by type, not by name: a second Text under this object could change which label is
    // bound.
    diamondText = &Need(diamondImage->GetComponentInChildren<Text>(true), *diamondImage);
    completeBar = &Below(*playerInterface, "CompleteBar");
    playerImage = &Own<RectTransform>(Below(*completeBar, "PlayerImage"));
    scoreText = &Own<RichText>(Below(*playerInterface, "ScoreText"));
    settingsBackground = &Below(*playerInterface, "SettingsBackground");
    steeringHelpText = &Own<Text>(Below(*settingsBackground, "SteeringHelpButton/Text"));
    sensitivityText = &Own<Text>(Below(*settingsBackground, "SensitivityText"));
    slideImage = &Below(*playerInterface, "SlideImage");
    pauseButton = &Below(*playerInterface, "PauseButton");
    pauseBackground = &Below(*playerInterface, "PauseBackground");
    resumeButton = &Below(*pauseBackground, "ResumeButton");
    pauseAudioButton = &Own<Image>(Below(*pauseBackground, "AudioButton/Image"));
    dangerEdge = &Own<Image>(Below(*playerInterface, "DangerEdge"));
    hitFlash = &Own<Image>(Below(*playerInterface, "HitFlash"));
    specialDiamondAudio = &Own<AudioSource>(Global("Audios/SpecialDiamond"));
    playerBrokenAudio = &Own<AudioSource>(Global("Audios/PlayerBroken"));
    enemyBrokenAudio = &Own<AudioSource>(Global("Audios/EnemyBroken"));
}

// Inactive objects are searched too, because the shop switches the container off.
Camera& SceneBindings::MainCamera() const {
    return Need(cameraContainer->GetComponentInChildren<Camera>(true), *cameraContainer);
}

// Read afresh at each call, since the canvas follows the window. Dividing screen pixels by it
// gives canvas units: at scale 2, a drag of 30 pixels is 15 units.
float SceneBindings::CanvasScale() const {
    return playerInterface->transform().localScale.x;
}

// Gives the runner the context holds at the time of the call, unlike the pointers Bind sets once.
Player& SceneBindings::player() const {
    return game->Get<Player>();
}

Enemy& SceneBindings::enemy() const {
    return game->Get<Enemy>();
}

Profile& SceneBindings::profile() const {
    return *game->profile;
}
