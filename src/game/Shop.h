#pragma once
// The shop: the pages of character buttons with their dots and the swipe between pages, the
// diamonds held and the unlock they pay for, and the choice of the character in play, which the
// preview model, the buttons' highlight and the runner follow.
#include <cstdint>
#include <string_view>

#include "game/SelectButton.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"

class GameObject;
class Hud;
class RunControl;
class SceneBindings;

class Shop : public CharacterPicker {
  public:
    Shop(const SceneBindings& bindings, Hud& hud, const RunControl& control)
        : bindings(bindings), hud(hud), control(control) {}

    // The current preview model.
    Ref<GameObject> reviewCharacter;
    // Real time, in seconds since start-up, at which the swipe began.
    float currentTime = 0;
    // Screen x at which the swipe began; -1: no swipe under way.
    float slideX = -1;
    // The index of the page on show.
    int32_t dotId = 0;

    // At start-up: the price of the next unlock, the page of the character in play on show, and
    // the pages and dots with a button for every character.
    void BuildPages();
    // Adds to the diamonds held (saved at once) and decides the unlock state again.
    void UpdateDiamond(int64_t newDiamond);
    // While the shop is open: a sideways swipe drags the pages and a long or fast one turns the
    // page; between swipes the pages glide to the page on show.
    void SwipePages();
    // Pays the price for a character not owned yet, drawn at random, and plays it at once. Does
    // nothing while the unlock button is off (the price is not affordable or all are owned).
    void UnlockButton();
    // Makes the owned character `newCharacterId` the one in play and saves it: the shop's
    // highlight and page, the preview, the progress bar's portrait and the runner follow.
    void SelectCharacter(int32_t newCharacterId);
    // The preview model of the character in play, in the runner's shape and colour.
    void ShowReviewCharacter();
    // The button of the character in play in the lighter colour of the runner's shape.
    void HighlightCharacterInPlay() const;

    void BeginSwipe(float x) override;
    bool CanPick(int32_t characterId) const override;
    float CanvasScale() const override;
    void Pick(int32_t characterId) override;

  private:
    // Characters on one page, and the distance between pages in canvas units.
    static constexpr int32_t namesPerPage = 9;
    static constexpr float pageWidth = 832;
    // A dot once its page is no longer on show, a button once its character is no longer in play.
    static constexpr Color32 dimmed{255, 255, 255, 63};

    const SceneBindings& bindings;
    Hud& hud;
    const RunControl& control;
    int64_t unlockPrice = 0;

    // The index in the character table of `name`, -1 for none.
    static int32_t CharacterIndex(std::string_view name);
    // The next unlock's price from the number of characters owned (each counted once).
    void ApplyUnlockPrice();
    // The button of character index `characterId`.
    GameObject& CharacterButton(int32_t characterId) const;
    // Dims the dot of the page on show, makes `newDotId` the page on show and lights its dot.
    void ShowPage(int32_t newDotId);
};
