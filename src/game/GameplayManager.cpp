/*
 * Runs the scene's frame loop and passes buttons, events and run hooks on to the parts that do the
 * work. Start has to bind the scene before a part is used, because the parts reach objects and run
 * state through the shared bindings. From then on Update turns touches into steering before the
 * HUD reads the runner, and LateUpdate moves the camera last. Reports from the runners and the
 * course come back through the callbacks set in BindHooks. Endings and freezes are sequences, so
 * their methods return while the work goes on over later frames.
 */
#include "game/GameplayManager.h"

#include "course/Course.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "game/Visibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"

void GameplayManager::Start() {
    // First of all: the record is read in the first frame, once a browser's storage is there.
    GameContext& game = GameContext::Of(*this);
    // Paired with the Unregister in OnDestroy.
    game.Register(*this);
    game.profile->Load();
    bindings.Bind(gameObject());
    RunState& run = *bindings.run;
    // One id for each entry of Data::Color. The list is filled only here; BuildGame shuffles it in
    // place for each level, so a colour id stays unique within it.
    for (int32_t id = 0; id < static_cast<int32_t>(Data::Color.size()); ++id) {
        run.colorIdList.push_back(id);
    }
    menu.ApplyAudioDisplay();
    shop.BuildPages();
    BindHooks();
    // Adding 0 leaves the balance as it is but makes the shop decide its unlock state from the
    // loaded profile.
    UpdateDiamond(0);
    // Comes last: it reads the loaded record, shuffles the colour list and uses the built shop
    // pages.
    BuildGame();
}

void GameplayManager::Update() {
    // While the shop is open its page swipe has the touches.
    const GameScreen screen = bindings.game->state.screen;
    if (screen == GameScreen::Shop) {
        shop.SwipePages();
    } else if (screen != GameScreen::Paused && Input::touchCount() > 0) {
        control.TrackTouch();
    }
    // Runs on frames without a touch too, and after TrackTouch, so that it works with this frame's
    // finger position.
    if (screen != GameScreen::Paused) control.Steer();
    hud.MoveProgressMarker();
    hud.ShowDanger();
    endings.CountUpWinScore();
    if (RenderWorld* world = gameObject().scene().FindSystem<RenderWorld>()) {
        // The angle is set from the clock rather than added up, so the frame rate does not change
        // the sky's speed. A scene without a skybox skips it.
        if (Material* sky = world->settings.skybox) sky->SetFloat("_Rotation", Time::time);
        // Beside the view on a wide screen, the road's stripes for the runner's shape.
        const std::vector<int32_t>& colours = bindings.run->colorIdList;
        const Player* player = bindings.game->Find<Player>();
        // Without a player the first shape's colour is used. A negative id turns into a huge
        // size_t here and fails the bounds check below.
        const size_t shape = player ? static_cast<size_t>(player->transformId) : 0;
        if (shape < colours.size())
            world->settings.backdropColor =
                Data::LightestColor.at(static_cast<size_t>(colours[shape]));
    }
}

void GameplayManager::LateUpdate() {
    control.FollowRunner();
}

void GameplayManager::OnDestroy() {
    GameContext::Of(*this).Unregister(*this);
}

void GameplayManager::BindHooks() {
    RunState& run = *bindings.run;
    run.freezeUntilGone = [this](GameObject& object) { PauseUntilDestroy(object); };
    // The subscription is kept in a member because the handler captures this; a local one would
    // end with the method.
    reports_ = bindings.game->events.Subscribe([this](const AnyGameEvent& event) {
        if (const auto* diamond = std::get_if<GameEvent::DiamondPicked>(&event)) {
            hud.ShowDiamond(diamond->value, diamond->position);
        } else if (const auto* hit = std::get_if<GameEvent::ObstacleHit>(&event)) {
            hud.PlayBreaking(hit->layer);
        } else if (const auto* shape = std::get_if<GameEvent::ShapeChanged>(&event)) {
            hud.TintPortrait(shape->transformId);
        } else if (const auto* screen = std::get_if<GameEvent::ScreenChanged>(&event)) {
            // Entering the run shows the button, and a change to any other screen hides it.
            pause.ShowButtonFor(screen->to == GameScreen::Run);
        } else if (const auto* visibility = std::get_if<GameEvent::VisibilityChanged>(&event)) {
            // Only hiding acts here; coming back into view does not resume the game. The false
            // sets this call apart from PauseButton, which passes true.
            if (!visibility->shown) pause.Pause(false);
        }
    });
    run.buildNextSegment = [this] { bindings.course->BuildNext(); };
    // These hooks start sequences and return at once, so the caller goes on before the ending has
    // finished.
    run.won = [this] { WinGame(); };
    run.lost = [this] { LoseGame(); };
}

void GameplayManager::BuildGame() {
    level.BuildGame();
}

void GameplayManager::StartGame() {
    control.StartGame();
}

void GameplayManager::UpdateScore(int32_t newAdd) {
    hud.UpdateScore(newAdd);
}

void GameplayManager::UpdateDiamond(int64_t newDiamond) {
    shop.UpdateDiamond(newDiamond);
}

void GameplayManager::PauseUntilDestroy(GameObject& newObject) {
    // The reference becomes a Ref because the sequence outlives this call and has to notice when
    // the object is destroyed.
    StartSequence(Pause(Ref<GameObject>(newObject)));
}

// Takes the Ref by value, so that the suspended sequence holds its own copy.
Sequence GameplayManager::Pause(Ref<GameObject> object) {
    Time::timeScale = 0;
    // Waits on a condition rather than a duration, since a delay counted in game time would not
    // advance at time scale 0.
    co_await WaitUntil([object] { return !object; });
    // A freeze that ends while the game is hidden or paused must not start time: the return or
    // Resume does.
    Time::timeScale = Visibility::TimeScale(bindings.game->state);
}

void GameplayManager::LoseGame() {
    StartSequence(endings.Lose());
}

void GameplayManager::WinGame() {
    StartSequence(endings.Win());
}

void GameplayManager::NextRunButton() {
    // Takes the same route as the first level at start-up, so anything a run changes has to be
    // reset in BuildGame.
    BuildGame();
}

void GameplayManager::PlayButton() {
    menu.PlayButton();
}

void GameplayManager::AudioButton() {
    menu.AudioButton();
}

void GameplayManager::ShopButton() {
    menu.ShopButton();
}

void GameplayManager::BackButton() {
    menu.BackButton();
}

void GameplayManager::UnlockButton() {
    shop.UnlockButton();
}

void GameplayManager::PauseButton() {
    pause.Pause(true);
}

void GameplayManager::ResumeButton() {
    pause.Resume();
}

void GameplayManager::PauseSoundButton() {
    pause.SoundButton();
}

void GameplayManager::SettingsButton() {
    settings.Open();
}

void GameplayManager::SteeringHelpButton() {
    settings.ToggleHelp();
}

void GameplayManager::SensitivityButton(int by) {
    settings.StepSensitivity(by);
}

void GameplayManager::SettingsBackButton() {
    settings.Close();
}

void GameplayManager::SelectCharacter(int32_t newCharacterId) {
    shop.SelectCharacter(newCharacterId);
}

Camera& GameplayManager::MainCamera() const {
    return bindings.MainCamera();
}

float GameplayManager::CanvasScale() const {
    return bindings.CanvasScale();
}
