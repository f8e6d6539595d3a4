/*
 * Moves between the menu, the shop and the tutorial's end by switching scene objects on and off,
 * then records the new screen in the game context and announces it. Nothing hides a replaced panel
 * by itself, so BackButton must switch on again whatever ShopButton switched off. Sound takes
 * another path: the profile holds the flag, and volume and pictures are derived from it.
 */
#include "game/Menu.h"

#include <string>

#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "game/SceneBindings.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Cues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "run/GameContext.h"

void Menu::PlayButton() const {
    bindings.uICamera->SetActive(false);
    bindings.reviewArea->SetActive(true);
    bindings.tutorialBackground->SetActive(false);
    bindings.levelText->gameObject().SetActive(true);
    bindings.menuBackground->SetActive(true);
    bindings.diamondImage->SetActive(true);
    bindings.slideImage->SetActive(true);
    bindings.cameraContainer->SetActive(true);
    bindings.game->SetScreen(GameScreen::Menu);
    AnnounceMenu();
}

void Menu::AudioButton() const {
    Profile& profile = bindings.profile();
    // Flipped before the display is applied, since ApplyAudioDisplay reads the flag back from the
    // record.
    profile.SetAudio(!profile.record().audioOn);
    ApplyAudioDisplay();
}

void Menu::ShopButton() const {
    bindings.cameraContainer->SetActive(false);
    bindings.menuBackground->SetActive(false);
    bindings.levelText->gameObject().SetActive(false);
    bindings.completeBar->SetActive(false);
    bindings.slideImage->SetActive(false);
    bindings.shopBackground->SetActive(true);
    bindings.uICamera->SetActive(true);
    bindings.game->SetScreen(GameScreen::Shop);
    Cues::Announce("Shop. " + Algorithm::DiamondCount(bindings.profile().record().currentDiamond) +
                   ".");
}

void Menu::BackButton() const {
    bindings.uICamera->SetActive(false);
    bindings.shopBackground->SetActive(false);
    bindings.slideImage->SetActive(true);
    bindings.completeBar->SetActive(true);
    bindings.levelText->gameObject().SetActive(true);
    bindings.menuBackground->SetActive(true);
    bindings.cameraContainer->SetActive(true);
    bindings.game->SetScreen(GameScreen::Menu);
    AnnounceMenu();
}

void Menu::AnnounceMenu() const {
    Cues::Announce(bindings.levelText->text + ". Slide to run.");
}

// Sets the state outright instead of toggling it, so repeated calls do no harm.
// PauseScreen::Resume relies on this to bring back the volume that Pause set to 0.
void Menu::ApplyAudioDisplay() const {
    const bool on = bindings.profile().record().audioOn;
    AudioListener::volume = on ? 1.0f : 0.0f;
    // Both pictures change together, because the pause screen's switch also goes through
    // AudioButton.
    for (Image* image : {bindings.audioButton, bindings.pauseAudioButton}) {
        image->sprite = &Resources::Load<Sprite>(on ? "Sprites/AudioOn" : "Sprites/AudioOff");
        image->color = Data::LighterColor[on ? 2 : 4];
    }
}
