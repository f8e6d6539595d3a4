#include "game/PauseScreen.h"

#include "game/Menu.h"
#include "game/RunControl.h"
#include "game/SceneBindings.h"
#include "game/Visibility.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Cues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "run/GameContext.h"

void PauseScreen::Pause(bool byPlayer) const {
    GameContext& game = *bindings.game;
    if (game.state.screen != GameScreen::Run) return;
    // A finger held through the pause must not steer by where it went meanwhile.
    control.EndDrag();
    bindings.pauseBackground->SetActive(true);
    game.SetScreen(GameScreen::Paused);
    Time::timeScale = 0;
    // The looping sounds of the run keep playing on the output unless silenced.
    AudioListener::volume = 0;
    game.events.Emit(GameEvent::Paused{byPlayer});
    Cues::Announce("Paused.");
}

void PauseScreen::Resume() const {
    GameContext& game = *bindings.game;
    if (game.state.screen != GameScreen::Paused) return;
    bindings.pauseBackground->SetActive(false);
    game.SetScreen(GameScreen::Run);
    Time::timeScale = Visibility::TimeScale(game.state);
    menu.ApplyAudioDisplay();
    game.events.Emit(GameEvent::Resumed{});
    Cues::Announce("Resumed.");
}

void PauseScreen::SoundButton() const {
    menu.AudioButton();
    AudioListener::volume = 0;
}

void PauseScreen::ShowButtonFor(bool running) const {
    bindings.pauseButton->SetActive(running);
}
