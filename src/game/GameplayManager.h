#pragma once
// The one game controller of the scene, a front over its parts: the bindings of the scene, level
// assembly, the run's start, steering and camera, what the run shows and sounds, the endings, the
// menu and the shop. The operations the game names stay here, each handing its work to the part
// that does it. The controller's start-up binds the scene, sets the run state's hooks (the reports
// of the runners and the course pieces), builds the shop's pages and assembles the first level.
#include <cstdint>

#include "game/Endings.h"
#include "game/Hud.h"
#include "game/LevelAssembly.h"
#include "game/Menu.h"
#include "game/PauseScreen.h"
#include "game/RunControl.h"
#include "game/SceneBindings.h"
#include "game/SettingsScreen.h"
#include "game/Shop.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "run/GameEvents.h"

class Camera;
class GameObject;

class GameplayManager : public Component {
  public:
    // Before the runner: the steering this Update takes from the touches moves the runner in the
    // same frame, whichever was made first.
    static constexpr int updateOrder = -1;

    // The parts, each handed the parts it calls; they live as long as the controller.
    SceneBindings bindings;
    Hud hud{bindings};
    Menu menu{bindings};
    RunControl control{bindings};
    Shop shop{bindings, hud, control};
    Endings endings{bindings, hud, shop};
    LevelAssembly level{bindings, hud, shop, control, menu};
    PauseScreen pause{bindings, menu, control};
    SettingsScreen settings{bindings, menu};

    // Start-up: registers the controller with its scene's GameContext, loads the session's
    // profile, binds the scene and the hooks, builds the shop's pages and assembles the first
    // level.
    void Start() override;
    // Touch input (the shop's swipe while it is open) and steering, none while paused; the
    // progress marker, the chaser's danger, the win count-up and the sky.
    void Update() override;
    // The camera follows the runner once the run has begun.
    void LateUpdate() override;
    void OnDestroy() override;

    // Prepares one level; undoes whatever the previous run changed.
    void BuildGame();
    // The first touch on empty screen in the menu: the enemy wakes, the runner runs and the
    // camera glides to the run view.
    void StartGame();
    // Adds to the run score and keeps the best score (saved at once).
    void UpdateScore(int32_t newAdd);
    // Adds to the diamonds held (saved at once) and decides the shop's unlock state again.
    void UpdateDiamond(int64_t newDiamond);
    // Freezes game time until `newObject` is gone (a hit-stop of about one frame); a game hidden
    // meanwhile stays frozen until it is shown.
    void PauseUntilDestroy(GameObject& newObject);
    // The runner was caught: pays the score 1.5 s later and shows the lose screen.
    void LoseGame();
    // The enemy was caught: multiplies the score by the label at the runner, counts it up, and
    // 1.5 s later pays it, raises the level and shows the win screen.
    void WinGame();
    // The control of the win and lose screens: prepares the next run.
    void NextRunButton();
    // The handlers the scene binds to the menu's, the tutorial's and the shop's buttons.
    void PlayButton();
    void AudioButton();
    void ShopButton();
    void BackButton();
    void UnlockButton();
    // The run's pause button (or its key), and the pause screen's Resume and sound switch.
    void PauseButton();
    void ResumeButton();
    void PauseSoundButton();
    // The menu's settings button, and the settings screen's switch, steps and way back.
    void SettingsButton();
    void SteeringHelpButton();
    void SensitivityButton(int by);
    void SettingsBackButton();
    // Tapped on the shop's button of an owned character not in play.
    void SelectCharacter(int32_t newCharacterId);
    // The camera that shows the run.
    Camera& MainCamera() const;
    // Screen pixels per canvas unit.
    float CanvasScale() const;

  private:
    Sequence Pause(Ref<GameObject> object);
    // Where the requests and the reports of the runners and the course pieces arrive.
    void BindHooks();

    GameEvents::Subscription reports_;
};
