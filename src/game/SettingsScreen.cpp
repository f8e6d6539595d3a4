/*
 * Shows the settings over the menu or a paused run, and changes the steering assists kept in the
 * game state. Open and Close both branch on the current screen: over a pause it stays Paused,
 * which is how Close knows where to return. Changes take effect in the state at once, then pass
 * through Changed to the labels, the event and the announcement.
 */
#include "game/SettingsScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/Menu.h"
#include "game/SceneBindings.h"
#include "platform/core/Cues.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/GameContext.h"

namespace {
std::string SensitivityText(float sensitivity) {
    char text[16];
    // %g drops trailing zeros, so 1.0 reads "1x" and 1.5 reads "1.5x".
    std::snprintf(text, sizeof text, "%gx", sensitivity);
    return text;
}

std::string Describe(const Assists& assists) {
    return std::string("Steering help ") + (assists.steeringHelp ? "on" : "off") +
           ". Sensitivity " + SensitivityText(assists.sensitivity) + ".";
}
}  // namespace

void SettingsScreen::Open() const {
    const std::string said = "Settings. " + Describe(bindings.game->state.assists);
    // Over a paused run the screen stays the pause's, so the run stays held as the pause holds
    // it (no time, no steering); only the panels change.
    if (bindings.game->state.screen == GameScreen::Paused) {
        bindings.pauseBackground->SetActive(false);
        bindings.settingsBackground->SetActive(true);
        Show();
        Cues::Announce(said);
        return;
    }
    // Over the menu's view of the road, as the tutorial stands.
    bindings.menuBackground->SetActive(false);
    bindings.levelText->gameObject().SetActive(false);
    bindings.completeBar->SetActive(false);
    bindings.slideImage->SetActive(false);
    bindings.diamondImage->SetActive(false);
    bindings.settingsBackground->SetActive(true);
    Show();
    bindings.game->SetScreen(GameScreen::Settings);
    Cues::Announce(said);
}

void SettingsScreen::Close() const {
    bindings.settingsBackground->SetActive(false);
    // The screen is left as Paused here, because PauseScreen::Resume does nothing in any other.
    if (bindings.game->state.screen == GameScreen::Paused) {
        bindings.pauseBackground->SetActive(true);
        Cues::Announce("Paused.");
        return;
    }
    bindings.diamondImage->SetActive(true);
    bindings.slideImage->SetActive(true);
    bindings.completeBar->SetActive(true);
    bindings.levelText->gameObject().SetActive(true);
    bindings.menuBackground->SetActive(true);
    bindings.game->SetScreen(GameScreen::Menu);
    menu.AnnounceMenu();
}

void SettingsScreen::ToggleHelp() const {
    Assists& assists = bindings.game->state.assists;
    assists.steeringHelp = !assists.steeringHelp;
    Changed();
}

// Expects a step of 1 or -1, and the offered values in ascending order, as lower_bound needs.
void SettingsScreen::StepSensitivity(int by) const {
    Assists& assists = bindings.game->state.assists;
    const auto& offered = Assists::sensitivities;
    // The offered one at or next above the present one (a command may give any in the range).
    const auto at = std::lower_bound(offered.begin(), offered.end(), assists.sensitivity);
    long index = at - offered.begin();
    // Between two offered values, the search has already gone one step up. If 1 and 1.5 were
    // neighbours and the present value 1.2, it would find 1.5: a step up stops there, a step down
    // moves back to 1. The test for the end must come before the value is read, as there is
    // nothing to read at the end.
    if (by < 0 || at == offered.end() || *at == assists.sensitivity) index += by;
    // At either end a further step keeps the same value, yet it is still announced.
    index = std::clamp<long>(index, 0, static_cast<long>(offered.size()) - 1);
    assists.sensitivity = offered[static_cast<size_t>(index)];
    Changed();
}

void SettingsScreen::Show() const {
    const Assists& assists = bindings.game->state.assists;
    bindings.steeringHelpText->text = assists.steeringHelp ? "ON" : "OFF";
    bindings.sensitivityText->text = SensitivityText(assists.sensitivity);
}

// Called after the state has changed, so the labels and the event carry the new values.
void SettingsScreen::Changed() const {
    Show();
    GameContext& game = *bindings.game;
    game.events.Emit(GameEvent::AssistsChanged{game.state.assists});
    Cues::Announce(Describe(game.state.assists));
}
