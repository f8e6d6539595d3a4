// The menu's and the tutorial's buttons, the shop's screens, the unlock and the choice of the
// character in play.
#include <string>
#include <vector>

#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "game/SceneLookup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "runners/Player.h"

using SceneLookup::Below;
using SceneLookup::Own;

void GameplayManager::AudioButton() {
    PlayerData& save = *SaveSystem::PlayerData;
    // The flag is flipped and saved before the display is refreshed, so that the icon is drawn
    // from the new setting.
    save.audioOn = !save.audioOn;
    SaveSystem::Save();
    ApplyAudioDisplay();
}

// Swaps the run's view for the shop's. BackButton reverts these same seven switches, so an object
// added to one belongs in the other too.
void GameplayManager::ShopButton() {
    cameraContainer->SetActive(false);
    menuBackground->SetActive(false);
    levelText->gameObject().SetActive(false);
    completeBar->SetActive(false);
    slideImage->SetActive(false);
    shopBackground->SetActive(true);
    uICamera->SetActive(true);
}

void GameplayManager::BackButton() {
    uICamera->SetActive(false);
    shopBackground->SetActive(false);
    slideImage->SetActive(true);
    completeBar->SetActive(true);
    levelText->gameObject().SetActive(true);
    menuBackground->SetActive(true);
    cameraContainer->SetActive(true);
}

void GameplayManager::PlayButton() {
    uICamera->SetActive(false);
    // A first level is laid with the review area and the run's camera off and the interface camera
    // on; leaving the tutorial turns all three round.
    reviewArea->SetActive(true);
    tutorialBackground->SetActive(false);
    levelText->gameObject().SetActive(true);
    menuBackground->SetActive(true);
    diamondImage->SetActive(true);
    slideImage->SetActive(true);
    cameraContainer->SetActive(true);
}

void GameplayManager::UnlockButton() {
    // The button is off exactly when there is nothing to pay for or nothing left to draw.
    if (!unlockButton->interactable) return;
    PlayerData& save = *SaveSystem::PlayerData;
    // Pays first, while unlockPrice still holds the price the player was shown; ApplyUnlockPrice
    // further down may change it.
    UpdateDiamond(-unlockPrice);

    std::vector<std::string> candidates(Data::CharacterNames.begin(), Data::CharacterNames.end());
    // Leaves only characters not yet owned. The check at the top guarantees at least one, which
    // the draw below needs.
    std::erase_if(candidates, [&](const std::string& name) { return save.Owns(name); });
    const std::string& drawn = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    const int32_t characterId = CharacterIndex(drawn);
    // Ownership is recorded before SelectCharacter, whose save then stores the new character and
    // the choice of it together.
    save.ownedCharacters->push_back(drawn);
    // Its portrait shows in full from now on.
    Own<Image>(Below(CharacterButton(characterId), "Image")).color = Color::white();
    SelectCharacter(characterId);

    ApplyUnlockPrice();
    unlockDiamondText->text = Algorithm::AbbreviationOfNumber(unlockPrice);
    // Decides the button's state again, now against the new price and the longer list of owned
    // characters.
    UpdateDiamond(0);
}

void GameplayManager::SelectCharacter(int32_t newCharacterId) {
    PlayerData& save = *SaveSystem::PlayerData;
    // Read before the record is overwritten, as it tells which button loses its highlight.
    const int32_t previous = CharacterIndex(*save.currentCharacter);
    save.currentCharacter = std::string(Data::CharacterNames[newCharacterId]);
    SaveSystem::Save();

    ShowReviewCharacter();
    Own<Image>(CharacterButton(previous)).color = dimmed;
    // Set after the previous button is dimmed, so choosing the character already in play leaves it
    // highlighted. The shape picks a colour id, and that id picks the colour.
    Own<Image>(CharacterButton(newCharacterId)).color =
        Data::LighterColor[run->colorIdList[Player::Instance->transformId]];
    ShowPlayerImage();
    // Integer division gives the page: with 6 names to a page, id 7 would be on page 1, the second
    // one.
    ShowPage(newCharacterId / namesPerPage);
    Player::Instance->TransformBody();
    SwitchBodyShadowOff();
}
