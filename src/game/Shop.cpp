/*
 * Lays out the character buttons on pages, with one dot per page, and keeps the profile, the run
 * and the scene in step as characters are bought and chosen. BuildPages has to come first, because
 * buttons and dots are later found by their child index alone. An unlock pays, draws a name and
 * then goes through SelectCharacter, the same path a pick takes. `slideX` tells SwipePages whether
 * to drag or to glide, and BeginSwipe and Pick set it from outside; `dotId` is the page the list
 * glides to.
 */
#include "game/Shop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "game/Hud.h"
#include "game/PointerOverUI.h"
#include "game/RunControl.h"
#include "game/SceneBindings.h"
#include "game/SceneLookup.h"
#include "game/SelectButton.h"
#include "motion/Rotate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

using SceneLookup::Below;
using SceneLookup::Need;
using SceneLookup::Own;

namespace {
constexpr float slotSpacing = 256;
constexpr float dotSpacing = 80;
// The pages glide to the page on show by this share of the way per second of game time.
constexpr float pageSnapSpeed = 10;
// How far the pages may be dragged past the first or the last one, in screen pixels.
constexpr float pageOverscroll = 352;
// Canvas units per second of real time above which a release turns the page.
constexpr float pageChangeSpeed = 540;

const Sprite& LoadSprite(const std::string& path) {
    return Resources::Load<Sprite>(path);
}
}  // namespace

int32_t Shop::CharacterIndex(std::string_view name) {
    const auto& names = Data::CharacterNames;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
}

// Meant to be called once: it adds pages and dots to whatever is there and shifts the dot row
// relative to where it stands.
void Shop::BuildPages() {
    const auto& names = Data::CharacterNames;
    const PlayerData& save = bindings.profile().record();
    // The price must be worked out before its label is written below.
    ApplyUnlockPrice();
    // A current character missing from the table gives -1, and -1 / 9 is 0, so the first page
    // shows.
    dotId = CharacterIndex(*save.currentCharacter) / namesPerPage;
    GameObject& lists = *bindings.selectButtonLists;
    // Set directly, so the list starts on its page instead of gliding there.
    lists.transform().localPosition = Vector3(-pageWidth * dotId, 0, 0);
    bindings.unlockDiamondText->text = Algorithm::AbbreviationOfNumber(unlockPrice);

    const int nameCount = static_cast<int>(names.size());
    // Rounded up so a partly filled page counts: 20 names on pages of 9 make 3 pages.
    const int pages = static_cast<int>(std::ceil(nameCount / static_cast<float>(namesPerPage)));
    Transform& dots = bindings.dotList->transform();
    // Moves the row left by half its length to centre it: with 3 pages it shifts by -80, and the
    // dots at 0, 80 and 160 end up at -80, 0 and 80.
    dots.localPosition += Vector3(-40.0f * (pages - 1), 0, 0);
    for (int p = 0; p < pages; ++p) {
        GameObject& page = lists.scene().CreateObject("Page");
        page.transform().SetParent(&lists.transform());
        page.transform().localPosition = Vector3(pageWidth * p, 0, 0);
        page.transform().localScale = Vector3(1, 1, 1);

        GameObject& dot = Instantiate("UIs/DotImage");
        dot.transform().SetParent(&dots);
        dot.transform().localPosition = Vector3(dotSpacing * p, 0, 0);
        dot.transform().localScale = Vector3(1, 1, 1);

        // Only the last page may be short: 20 names leave it 2 slots, while 18 divide evenly and
        // fill it with 9.
        const bool last = p == pages - 1;
        const int slots =
            last && nameCount % namesPerPage != 0 ? nameCount % namesPerPage : namesPerPage;
        for (int s = 0; s < slots; ++s) {
            const int k = namesPerPage * p + s;
            const std::string name(names[k]);
            GameObject& button = Instantiate("UIs/SelectButton");
            button.transform().SetParent(&page.transform());
            // Three columns and three rows around the page's centre, filled from the top left:
            // slot 0 is at (-256, 256), slot 4 at (0, 0) and slot 8 at (256, -256).
            button.transform().localPosition =
                Vector3((s % 3 - 1) * slotSpacing, (1 - s / 3) * slotSpacing, 0);
            button.transform().localScale = Vector3(1, 1, 1);
            SelectButton& select = Own<SelectButton>(button);
            select.characterId = k;
            // A plain pointer, so this shop has to outlive its buttons.
            select.picker = this;
            Image& portrait = Own<Image>(Below(button, "Image"));
            portrait.sprite = &LoadSprite("Sprites/Characters/" + name);
            // A character not owned shows as a black silhouette on a faint dark button; owned ones
            // keep the template's colours.
            if (!save.Owns(name)) {
                portrait.color = Color::black();
                Own<Image>(button).color = Color32(0, 0, 0, 63);
            }
        }
    }
    Own<Image>(dots.GetChild(dotId)->gameObject()).color = Color::white();
}

// `newDiamond` is a change, not a total: a negative amount pays, and 0 only refreshes the label
// and the buttons. The unlock state is judged against the stored `unlockPrice`, so after the
// number of owned characters changes, ApplyUnlockPrice must run before this.
void Shop::UpdateDiamond(int64_t newDiamond) {
    Profile& profile = bindings.profile();
    profile.Pay(newDiamond);
    const PlayerData& save = profile.record();
    bindings.game->state.diamondsShown = save.currentDiamond;
    bindings.diamondText->text = Algorithm::AbbreviationOfNumber(save.currentDiamond);
    Button& unlock = *bindings.unlockButton;
    unlock.interactable =
        save.currentDiamond >= unlockPrice &&
        save.OwnedCharacterCount() < static_cast<int32_t>(Data::CharacterNames.size());
    bindings.shopButton->enabled = unlock.interactable;
    // The identity rotation, set whether the component was just switched on or off, so no earlier
    // turn is left over.
    bindings.shopButton->transform().SetRotation(Quaternion(1, 0, 0, 0));
}

void Shop::SwipePages() {
    const float now = Time::realtimeSinceStartup;
    const bool touched = Input::touchCount() > 0;
    Transform& list = bindings.selectButtonLists->transform();
    // Only a touch that begins off the UI starts a swipe here; one that begins on a button has to
    // come in through BeginSwipe.
    if (touched && Input::GetTouch(0).phase == TouchPhase::Began && !IsPointerOverUI()) {
        slideX = Input::GetTouch(0).position.x;
        currentTime = now;
    }
    const Vector3 rest(-pageWidth * static_cast<float>(dotId), 0, 0);
    if (slideX == -1) {
        // The share is held at 1 so a long frame can't overshoot: a frame of 0.02 s covers a fifth
        // of the way left, and one of 0.1 s or more lands on the page.
        const float share = std::clamp(pageSnapSpeed * Time::deltaTime, 0.0f, 1.0f);
        list.localPosition += (rest - list.localPosition) * share;
        return;
    }
    if (!touched) return;

    const Touch& touch = Input::GetTouch(0);
    const int32_t pages = bindings.dotList->transform().childCount();
    // The offset is in screen pixels, like the swipe itself.
    const float dragged = touch.position.x - slideX + rest.x;
    // With 3 pages the list may go from -2016 to 352.
    const float lowest = -pageWidth * static_cast<float>(pages - 1) - pageOverscroll;
    list.localPosition = Vector3(std::clamp(dragged, lowest, pageOverscroll), 0, 0);
    if (touch.phase == TouchPhase::Canceled) {
        // The system took the finger away: the list springs back to its page.
        slideX = -1;
        return;
    }
    if (touch.phase != TouchPhase::Ended) return;
    // Divided by the canvas scale because `pageWidth` and `pageChangeSpeed` are in canvas units,
    // while touches are in pixels.
    const float travel = (touch.position.x - slideX) / bindings.CanvasScale();
    const float elapsed = now - currentTime;
    // The swipe ends here whether or not the page turns; the glide takes over from the next call.
    slideX = -1;
    // Past half a page, or fast enough, the release turns the page.
    if (std::abs(travel) > pageWidth / 2 || std::abs(travel / elapsed) > pageChangeSpeed) {
        // A swipe to the left goes to the next page. At either end the index stays put, and the
        // list glides back.
        ShowPage(travel < 0 ? std::min(dotId + 1, pages - 1) : std::max(dotId - 1, 0));
    }
}

void Shop::UnlockButton() {
    // The button is off exactly when there is nothing to pay for or nothing left to draw.
    if (!bindings.unlockButton->interactable) return;
    Profile& profile = bindings.profile();
    const PlayerData& save = profile.record();
    // Pays at the old price, before the new character raises the number owned.
    UpdateDiamond(-unlockPrice);

    std::vector<std::string> candidates(Data::CharacterNames.begin(), Data::CharacterNames.end());
    std::erase_if(candidates, [&](const std::string& name) { return save.Owns(name); });
    // The check at the top keeps this list from being empty, since the button is off once every
    // character is owned.
    const std::string& drawn = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    const int32_t characterId = CharacterIndex(drawn);
    profile.Unlock(drawn);
    // Its portrait shows in full from now on.
    Own<Image>(Below(CharacterButton(characterId), "Image")).color = Color::white();
    // This also recolours the button's own background, which BuildPages darkened, so only the
    // portrait is handled above.
    SelectCharacter(characterId);

    // One more character is owned now, so the price rises; the call with 0 then decides whether
    // the next unlock is affordable.
    ApplyUnlockPrice();
    bindings.unlockDiamondText->text = Algorithm::AbbreviationOfNumber(unlockPrice);
    UpdateDiamond(0);
}

void Shop::SelectCharacter(int32_t newCharacterId) {
    Profile& profile = bindings.profile();
    // Read before the profile changes, or the old button could no longer be found.
    const int32_t previous = CharacterIndex(*profile.record().currentCharacter);
    profile.SelectCharacter(std::string(Data::CharacterNames[newCharacterId]));
    bindings.run->character = *profile.record().currentCharacter;

    ShowReviewCharacter();
    // Dimming comes before highlighting, so choosing the character already in play still leaves
    // its button lit.
    Own<Image>(CharacterButton(previous)).color = dimmed;
    HighlightCharacterInPlay();
    hud.ShowPlayerImage();
    ShowPage(newCharacterId / namesPerPage);
    bindings.player().TransformBody();
    control.SwitchBodyShadowOff();
}

void Shop::ShowReviewCharacter() {
    const std::string& character = *bindings.profile().record().currentCharacter;
    const int32_t transformId = bindings.player().transformId;
    // Empty the first time, when there is no earlier model to remove.
    if (GameObject* previous = reviewCharacter.get()) Destroy(*previous);
    GameObject& model =
        Instantiate("Models/" + character + std::string(Data::TransformNames[transformId]));
    reviewCharacter = model;
    model.transform().SetParent(bindings.reviewArea->transform().GetChild(0));
    model.transform().localPosition = Vector3(0, 0, 0);
    model.transform().localRotation = Quaternion(1, 0, 0, 0);
    model.transform().localScale = Vector3(1, 1, 1);
    // The review area is hidden while the tutorial is on screen; its model is dressed all the same.
    SkinnedMeshRenderer& mesh =
        Need(model.GetComponentInChildren<SkinnedMeshRenderer>(true), model);
    mesh.material().color = Data::Color[bindings.run->colorIdList[transformId]];
    mesh.gameObject().layer = GameLayer::Preview;
}

void Shop::HighlightCharacterInPlay() const {
    const int32_t inPlay = CharacterIndex(*bindings.profile().record().currentCharacter);
    Own<Image>(CharacterButton(inPlay)).color =
        Data::LighterColor[bindings.run->colorIdList[bindings.player().transformId]];
}

// `x` must be in screen pixels, as SwipePages subtracts it from the touch position.
void Shop::BeginSwipe(float x) {
    slideX = x;
    currentTime = Time::realtimeSinceStartup;
}

// The character already in play is refused too, as picking it would change nothing.
bool Shop::CanPick(int32_t characterId) const {
    const PlayerData& save = bindings.profile().record();
    const std::string name(Data::CharacterNames[characterId]);
    return save.Owns(name) && name != *save.currentCharacter;
}

float Shop::CanvasScale() const {
    return bindings.CanvasScale();
}

// Drops the swipe so that the same touch's release doesn't also turn the page. Ownership isn't
// checked here, so CanPick has to be asked first.
void Shop::Pick(int32_t characterId) {
    slideX = -1;
    SelectCharacter(characterId);
}

// One owned character makes the price 2500, two 7500 and three 15000. Only the number is updated;
// the label and the button are left to the caller.
void Shop::ApplyUnlockPrice() {
    const int64_t owned = bindings.profile().record().OwnedCharacterCount();
    unlockPrice = 1250 * owned * (owned + 1);
}

// Index 13, for example, is child 4 of page 1. This holds only while pages and buttons keep the
// order BuildPages gave them.
GameObject& Shop::CharacterButton(int32_t characterId) const {
    return bindings.selectButtonLists->transform()
        .GetChild(characterId / namesPerPage)
        ->GetChild(characterId % namesPerPage)
        ->gameObject();
}

// Dims before it lights, so a call with the page already on show leaves its dot lit. The list
// itself isn't moved here.
void Shop::ShowPage(int32_t newDotId) {
    Transform& dots = bindings.dotList->transform();
    Own<Image>(dots.GetChild(dotId)->gameObject()).color = dimmed;
    dotId = newDotId;
    Own<Image>(dots.GetChild(dotId)->gameObject()).color = Color::white();
}
