// The menu's, the tutorial's and the shop's controls, played as a person would: scripted touches
// through the headless host on the game's scene at 540 by 960, whose canvas is scaled by 0.5 (one
// canvas unit is half a pixel).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "motion/Rotate.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/TouchScript.h"
#include "platform/input/Input.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {

// Screen pixels per canvas unit. Touch positions are given in pixels, so a distance meant in
// canvas units is multiplied by this first: 420 units become 210 pixels.
constexpr float canvasScale = 0.5f;
constexpr float framesPerSecond = 60;
// White at an alpha of 63 out of 255, the colour expected of a character button that went out of
// play and of a page's dot that is not on show. Tests compare it exactly, so a slightly different
// alpha fails them.
const Color dim = Color32(255, 255, 255, 63);

const std::string menu = "PlayerInterface/MenuBackground/";
// Ends in a slash so that a control's name can be appended directly; `At` is also given it as it
// stands to reach the shop's own object.
const std::string shop = "PlayerInterface/ShopBackground/";
const std::string pages = shop + "SelectButtonLists";
const std::string dots = shop + "DotList";
const std::string priceText = shop + "UnlockButton/DiamondImage/Text";

std::string Name(int characterId) {
    return std::string(Data::CharacterNames[characterId]);
}

// Builds the saved record a test starts from, with the names in the order of the ids in `owned`.
// The default level of 2 leads to the menu, while level 1 brings up the tutorial.
PlayerData Record(std::vector<int> owned = {0}, int current = 0, int64_t diamonds = 0,
                  int32_t level = 2) {
    PlayerData record;
    record.currentLevel = level;
    record.currentDiamond = diamonds;
    // The list is optional, so it has to be created before names can be added through it.
    record.ownedCharacters.emplace();
    for (int k : owned) record.ownedCharacters->push_back(Name(k));
    record.currentCharacter = Name(current);
    return record;
}

// Touch script lines; frames count from the start of the gesture.
std::string Line(long frame, const char* verb, Vector2 p) {
    // Coordinates are screen pixels. The newline ends the event, so lines can simply be joined
    // into a longer script.
    return "at " + std::to_string(frame) + " " + verb + " " + std::to_string(p.x) + " " +
           std::to_string(p.y) + "\n";
}
std::string Down(long frame, Vector2 p) {
    return Line(frame, "down", p);
}
std::string Move(long frame, Vector2 p) {
    return Line(frame, "move", p);
}
std::string Up(long frame) {
    return "at " + std::to_string(frame) + " up\n";
}

// A sideways swipe from `from`, `travel` canvas units long, released `frames` frames after the
// finger went down; the finger moves evenly on the way.
std::string Swipe(Vector2 from, float travel, long frames) {
    std::string script = Down(0, from);
    for (long f = 1; f <= frames; ++f) {
        // The share reaches exactly 1 on the last frame, so the finger has covered the whole
        // travel when it lifts. With a travel of -420 over 120 frames, each move adds -1.75 pixels
        // and the last one stands at -210.
        const float share = static_cast<float>(f) / static_cast<float>(frames);
        script += Move(f, from + Vector2(travel * canvasScale * share, 0));
    }
    // The lift shares its frame with the last move and must come after it in the script. The last
    // event is at frame `frames`, so a caller has to run `frames + 1` frames to play the whole
    // swipe.
    return script + Up(frames);
}

}  // namespace

// Drives the shop through real touches and reads the outcome from the scene, the profile in memory
// and the saved record. Tests open the shop first, then use `Tap` or `Play` for gestures, and
// finish with `ExpectInPlay` after a pick or a comparison of two `Snapshot` results when nothing
// may change.
class ShopTest : public GameSceneTest {
  protected:
    // Starts in the menu and opens the shop with a tap on its button.
    void OpenShop(const PlayerData& record) {
        StartScene(record);
        Tap(menu + "ShopButton");
        // A failed ASSERT in a helper only leaves the helper, so the test that called it carries
        // on and reports its own failures too.
        ASSERT_TRUE(At(shop).activeSelf());
    }

    // Plays `script` (frames counted from now) over the next `frames` frames.
    void Play(const std::string& script, long frames) {
        std::string error;
        std::optional<TouchScript> parsed = TouchScript::Parse(script, error);
        ASSERT_TRUE(parsed) << error;
        // Scripts are written from frame 0, while the host's frame count goes on through the test.
        // If the host stands at frame 50, an event at 1 is moved to 51.
        for (TouchScriptEvent& event : parsed->events) event.frame += host->frame();
        host->SetScript(*parsed);
        host->Run(frames);
    }
    // Rounds to the nearest frame, since 0.2f has no exact binary form and cutting off the
    // fraction could lose a frame: 0.2 seconds give 12 frames.
    void Wait(float seconds) { host->Run(std::lround(seconds * framesPerSecond)); }
    // The finger goes down on the first frame and lifts on the second, so two frames are just
    // enough to play both events.
    void Tap(Vector2 point) { Play(Down(0, point) + Up(1), 2); }
    void Tap(const std::string& path) { Tap(Centre(path)); }
    void TapCharacter(int characterId) { Tap(Centre(CharacterButton(characterId))); }

    using GameSceneTest::Centre;
    Vector2 Centre(const GameObject& object) const {
        return object.GetComponent<RectTransform>()->screenRect().center();
    }
    // Finds a button by position: nine to a page, in id order. Id 4 is child 4 of page 0, and id 9
    // would be child 0 of page 1. The page made by `AddPage` has no buttons, so ids from 9 up must
    // not be asked for there.
    GameObject& CharacterButton(int characterId) const {
        return At(pages)
            .transform()
            .GetChild(characterId / 9)
            ->GetChild(characterId % 9)
            ->gameObject();
    }
    Image& ButtonImage(int characterId) const {
        return *CharacterButton(characterId).GetComponent<Image>();
    }
    // The picture inside the button, held by a child named "Image". It is coloured apart from the
    // button's own image, which `ButtonImage` returns.
    Image& Portrait(int characterId) const {
        Transform& portrait = *CharacterButton(characterId).transform().Find("Image");
        return *portrait.gameObject().GetComponent<Image>();
    }
    Image& Dot(int page) const {
        return *At(dots).transform().GetChild(page)->gameObject().GetComponent<Image>();
    }
    // The offset of the whole row of pages: 0 shows the first page and -832 the second.
    float ListX() const { return At(pages).transform().localPosition.x; }
    // A point on the shop's empty space above the pages, at screen x `x`.
    Vector2 EmptyShop(float x) const { return Vector2(x, Centre(CharacterButton(4)).y + 270); }

    // A second, empty page with its dot, as the pages are built for more than nine names.
    void AddPage() {
        // Needs a running scene, so tests call it after `OpenShop`.
        GameObject& page = scene->CreateObject("Page");
        page.transform().SetParent(&At(pages).transform());
        // One page's width to the right of the first, which is why the list rests at -832 when
        // this page is on show. Position and scale are relative to the parent, so they are set
        // after the parent is.
        page.transform().localPosition = Vector3(832, 0, 0);
        page.transform().localScale = Vector3(1, 1, 1);
        GameObject& dot = Instantiate("UIs/DotImage");
        // Dots are matched to pages by child index, so this one must become the second child, as
        // the page did.
        dot.transform().SetParent(&At(dots).transform());
        dot.transform().localPosition = Vector3(80, 0, 0);
        dot.transform().localScale = Vector3(1, 1, 1);
    }

    // Everything a pick of a character changes.
    struct Look {
        // The record as saved, not the one in memory, so an unwanted save is noticed as well.
        PlayerData saved;
        std::vector<Color> buttons;
        std::vector<Color> portraits;
        std::vector<Color> dots;
        // Compared by address: replacing the preview or the body with another object counts as a
        // change, even if both look alike.
        GameObject* preview;
        GameObject* body;
        int32_t dotId;
        bool operator==(const Look&) const = default;
    };
    Look Snapshot() const {
        // Within this function the name hides the path constant `shop`; `dots` still means the
        // path.
        const Shop& shop = manager->shop;
        // The values follow the order in which `Look` declares its members. The three empty lists
        // are filled below.
        Look look{SavedRecord(), {}, {}, {}, shop.reviewCharacter.get(), Body(), shop.dotId};
        for (int k = 0; k < 9; ++k) {
            look.buttons.push_back(ButtonImage(k).color);
            look.portraits.push_back(Portrait(k).color);
        }
        for (Transform* dot : At(dots).transform().children()) {
            look.dots.push_back(dot->gameObject().GetComponent<Image>()->color);
        }
        return look;
    }
    // Takes the last child of the player's root as the body, so the root must have at least one
    // child. `ExpectInPlay` also checks that it is the only one.
    GameObject* Body() const {
        Transform& root = player->transform();
        return &root.GetChild(root.childCount() - 1)->gameObject();
    }

    // Character `k` is the one in play, everywhere it shows.
    void ExpectInPlay(int k) const {
        SCOPED_TRACE("in play: " + Name(k));
        // A pick has to reach both the profile in memory and the saved record; either could be
        // right without the other.
        EXPECT_EQ(*game->profile->record().currentCharacter, Name(k));
        EXPECT_EQ(*SavedRecord().currentCharacter, Name(k));
        // The player's current shape selects both the model's name, made of character and shape,
        // and the colour of the button in play.
        const int32_t shape = player->transformId;
        const std::string model = "Models/" + Name(k) + std::string(Data::TransformNames[shape]);
        EXPECT_EQ(ButtonImage(k).color, Color(Data::LighterColor[run->colorIdList[shape]]));
        // Stops here when there is no preview, because the next line dereferences it.
        ASSERT_TRUE(manager->shop.reviewCharacter);
        EXPECT_EQ(manager->shop.reviewCharacter->templatePath(), model);
        // Exactly one child means that the previous preview was taken away and not just covered by
        // the new one.
        EXPECT_EQ(manager->bindings.reviewArea->transform().GetChild(0)->childCount(), 1);
        const SkinnedMeshRenderer& mesh = *Body()->GetComponentInChildren<SkinnedMeshRenderer>();
        // Compares addresses, so the body must use the very mesh that `Resources` returns for this
        // model, not a copy of it.
        EXPECT_EQ(mesh.sharedMesh, &Resources::Load<Mesh>(model));
        EXPECT_FALSE(mesh.receiveShadows);
        // The former body must be gone once the new one is in place.
        EXPECT_EQ(player->transform().childCount(), 1);
        GameObject& marker = manager->bindings.playerImage->gameObject();
        EXPECT_EQ(marker.GetComponent<Image>()->sprite,
                  &Resources::Load<Sprite>("Sprites/Characters/" + Name(k) + "Background"));
        EXPECT_EQ(marker.transform().GetChild(0)->gameObject().GetComponent<Image>()->sprite,
                  &Resources::Load<Sprite>("Sprites/Characters/" + Name(k)));
        EXPECT_EQ(manager->shop.dotId, k / 9);
        EXPECT_EQ(Dot(k / 9).color, Color::white());
    }
};

// A path with its expected state in the shop and after leaving it. Two flags are needed because
// the diamond counter is on in both.
struct ScreenSwitch {
    const char* path;
    bool inShop;
    bool afterBack;
};

TEST_F(ShopTest, ShopAndBackButtonsSwitchTheScreens) {
    const ScreenSwitch switches[] = {
        {"CameraContainer", false, true},
        {"PlayerInterface/MenuBackground", false, true},
        {"PlayerInterface/LevelText", false, true},
        {"PlayerInterface/CompleteBar", false, true},
        {"PlayerInterface/SlideImage", false, true},
        {"PlayerInterface/ShopBackground", true, false},
        {"UICamera", true, false},
        // The diamond counter stays in the shop.
        {"PlayerInterface/DiamondImage", true, true},
    };
    OpenShop(Record());
    for (const ScreenSwitch& s : switches) EXPECT_EQ(At(s.path).activeSelf(), s.inShop) << s.path;

    // The shop has the touches: one on its empty space starts no run.
    Tap(EmptyShop(100));
    EXPECT_FALSE(run->started);

    Tap(shop + "BackButton");
    for (const ScreenSwitch& s : switches) {
        EXPECT_EQ(At(s.path).activeSelf(), s.afterBack) << s.path;
    }
    EXPECT_FALSE(run->started);
    // Once the menu is back, a tap on free space starts the run. This shows that the earlier tap
    // did nothing because of the shop, not because runs cannot start at all.
    Tap(Vector2(270, 900));
    EXPECT_TRUE(run->started);
}

TEST_F(ShopTest, TheTutorialsPlayControlLeavesForTheMenu) {
    // Level 1 is what brings up the tutorial.
    StartScene(Record({0}, 0, 0, 1));
    ASSERT_TRUE(manager->bindings.tutorialBackground->activeSelf());
    // The control shows two seconds after the tutorial; until then the tutorial takes touches.
    const Vector2 play = Centre("PlayerInterface/TutorialBackground/PlayButton");
    // Taps the place where the control will appear, before it is there.
    Tap(play);
    EXPECT_TRUE(manager->bindings.tutorialBackground->activeSelf());
    EXPECT_FALSE(run->started);
    Wait(2);
    ASSERT_TRUE(manager->bindings.tutorialPlayButton->activeSelf());
    Tap(play);
    // The tap that leaves the tutorial must not also count as the touch that starts a run; that
    // takes a separate tap, made at the end.
    EXPECT_FALSE(run->started);
    EXPECT_FALSE(manager->bindings.uICamera->activeSelf());
    EXPECT_FALSE(manager->bindings.tutorialBackground->activeSelf());
    for (const char* shown : {"ReviewArea", "CameraContainer", "PlayerInterface/LevelText",
                              "PlayerInterface/MenuBackground", "PlayerInterface/DiamondImage",
                              "PlayerInterface/SlideImage"}) {
        EXPECT_TRUE(At(shown).activeSelf()) << shown;
    }
    Tap(Vector2(270, 900));
    EXPECT_TRUE(run->started);
}

struct ResultScreen {
    const char* screen;
    const char* control;
};

// `ShopTest` is already a test fixture, so only the parameter interface is added. Deriving from
// `TestWithParam` would bring in a second `Test` base.
class ResultScreenTest : public ShopTest, public ::testing::WithParamInterface<ResultScreen> {};

TEST_P(ResultScreenTest, ItsControlPreparesTheNextRun) {
    StartScene(Record());
    const std::string screen = std::string("PlayerInterface/") + GetParam().screen;
    // Switched on directly, so the control can be tried without playing a run to its end.
    At(screen).SetActive(true);
    // Kept only to compare addresses afterwards: the next run must have a different course object.
    const GameObject* course = run->gameObjects.get();
    Tap(screen + "/" + GetParam().control);
    EXPECT_FALSE(At(screen).activeSelf());
    EXPECT_NE(run->gameObjects.get(), course);
    EXPECT_TRUE(manager->bindings.menuBackground->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultScreenTest,
                         ::testing::Values(ResultScreen{"LoseBackground", "RetryButton"},
                                           ResultScreen{"WinBackground", "NextButton"}));

// The parameter is the sound setting in the record at the start.
class AudioSwitchTest : public ShopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AudioSwitchTest, PressedTwiceReturnsToTheFirstStateAndSavesBothTimes) {
    PlayerData record = Record();
    record.audioOn = GetParam();
    StartScene(record);
    const Image& picture = Get<Image>(menu + "AudioButton/Image");
    // Lists the state expected after each press. Starting with sound on, the first press gives off
    // and the second gives on again.
    for (bool on : {!GetParam(), GetParam()}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        Tap(menu + "AudioButton");
        EXPECT_EQ(game->profile->record().audioOn, on);
        EXPECT_EQ(SavedRecord().audioOn, on);
        EXPECT_EQ(AudioListener::volume, on ? 1.0f : 0.0f);
        EXPECT_EQ(picture.sprite,
                  &Resources::Load<Sprite>(on ? "Sprites/AudioOn" : "Sprites/AudioOff"));
        EXPECT_EQ(picture.color, Color(Data::LighterColor[on ? 2 : 4]));
    }
    EXPECT_FALSE(run->started);
}

INSTANTIATE_TEST_SUITE_P(FromEitherState, AudioSwitchTest, ::testing::Bool());

// The price for n owned characters is 1250 * n * (n + 1). One owned costs 2500, leaving 7500 of
// 10000, and the next price for two owned is 1250 * 2 * 3 = 7500 as well. So the price and the
// counter show the same text, and the button stays on.
TEST_F(ShopTest, UnlockWithOneOwnedCosts2500AndPlaysTheNewCharacter) {
    OpenShop(Record({0}, 0, 10000));
    Tap(shop + "UnlockButton");

    EXPECT_EQ(game->profile->record().currentDiamond, 7500);
    const PlayerData saved = SavedRecord();
    EXPECT_EQ(saved.currentDiamond, 7500);
    ASSERT_EQ(saved.ownedCharacters->size(), 2u);
    EXPECT_EQ((*saved.ownedCharacters)[0], Name(0));
    const std::string drawn = (*saved.ownedCharacters)[1];
    // Which character is drawn is not fixed, so its id is looked up from the saved name. A name
    // that is not found gives the array's size, which the range check below rejects, as it does id
    // 0, already owned.
    const int k = static_cast<int>(
        std::find(Data::CharacterNames.begin(), Data::CharacterNames.end(), drawn) -
        Data::CharacterNames.begin());
    ASSERT_TRUE(k > 0 && k < 9) << drawn;
    ExpectInPlay(k);
    EXPECT_EQ(Portrait(k).color, Color::white());
    EXPECT_EQ(ButtonImage(0).color, dim);
    EXPECT_EQ(Get<Text>(priceText).text, "7.5K");
    EXPECT_EQ(manager->bindings.diamondText->text, "7.5K");
    // 7500 left buys the next one.
    EXPECT_TRUE(Get<Button>(shop + "UnlockButton").interactable);
    EXPECT_TRUE(Get<Rotate>(menu + "ShopButton").enabled);
}

TEST_F(ShopTest, UnknownAndRepeatedNamesStayOwnedButBuyNothing) {
    PlayerData record = Record({0}, 0, 10000);
    // With the first character this makes nine entries, of which the price may count just one.
    // Counting all nine would ask for 1250 * 9 * 10 = 112500, far above the 10000 held, and the
    // button would be off.
    const std::vector<std::string> extra = {"Ghost",  "Slime1", "Dragón", "Ghost",
                                            "Slime1", "",       "Robot9", "Slime1"};
    record.ownedCharacters->insert(record.ownedCharacters->end(), extra.begin(), extra.end());
    OpenShop(record);
    ASSERT_TRUE(Get<Button>(shop + "UnlockButton").interactable) << "one character owned";
    Tap(shop + "UnlockButton");

    const PlayerData saved = SavedRecord();
    EXPECT_EQ(saved.currentDiamond, 7500) << "the price for one character owned";
    ASSERT_EQ(saved.ownedCharacters->size(), 10u);
    // Leaves out the last entry, the character just drawn, so the rest can be compared with the
    // list as loaded.
    const std::vector<std::string> kept(saved.ownedCharacters->begin(),
                                        saved.ownedCharacters->end() - 1);
    EXPECT_EQ(kept, *record.ownedCharacters) << "the names loaded stay, in their order";
    const std::string& drawn = saved.ownedCharacters->back();
    EXPECT_NE(drawn, Name(0));
    EXPECT_TRUE(saved.Owns(drawn)) << drawn;
    EXPECT_EQ(*saved.currentCharacter, drawn);
    EXPECT_EQ(Get<Text>(priceText).text, "7.5K");
    EXPECT_TRUE(Get<Button>(shop + "UnlockButton").interactable);
}

TEST_F(ShopTest, AnUnlockBringsTheNewCharactersPageOnShow) {
    OpenShop(Record({0}, 0, 10000));
    AddPage();
    // Moves to the empty second page first; otherwise the unlock would have no page to turn back.
    Play(Swipe(EmptyShop(500), -500, 30), 31);
    ASSERT_EQ(manager->shop.dotId, 1);
    Tap(shop + "UnlockButton");
    EXPECT_EQ(manager->shop.dotId, 0);
    EXPECT_EQ(Dot(0).color, Color::white());
    EXPECT_EQ(Dot(1).color, dim);
    // The page number and the dots change at once, but the list needs time to slide back, here two
    // seconds.
    host->Run(120);
    EXPECT_NEAR(ListX(), 0, 0.01);
}

// The lower edge of what can be bought: 2500 held for a price of 2500 leaves 0. The next price,
// 7500, is then out of reach, which turns off both the button and the spin.
TEST_F(ShopTest, UnlockWithExactlyThePriceStopsTheShopButtonUpright) {
    OpenShop(Record({0}, 0, 2500));
    Rotate& spin = Get<Rotate>(menu + "ShopButton");
    ASSERT_TRUE(spin.enabled);
    // Tilts the button by hand, so that standing upright afterwards must come from the unlock and
    // not from where the spin happened to be.
    spin.transform().SetRotation(Math::Euler(0, 0, 30));
    Tap(shop + "UnlockButton");
    EXPECT_EQ(SavedRecord().currentDiamond, 0);
    EXPECT_EQ(SavedRecord().ownedCharacters->size(), 2u);
    EXPECT_FALSE(Get<Button>(shop + "UnlockButton").interactable);
    EXPECT_FALSE(spin.enabled);
    // Checks where the button's up direction points instead of comparing angles, which can differ
    // by full turns for the same pose.
    EXPECT_TRUE(
        Math::Approximately(spin.transform().rotation() * Vector3(0, 1, 0), Vector3(0, 1, 0)));
}

TEST_F(ShopTest, EveryUnlockDrawsACharacterNotOwnedYet) {
    OpenShop(Record({0, 2, 4}, 0, 1'000'000));
    std::set<std::string> owned = {Name(0), Name(2), Name(4)};
    int64_t left = 1'000'000;
    // `n` is the number owned before each unlock. The six prices run from 15000 for three owned to
    // 90000 for eight and come to 290000, so the million never runs short.
    for (int64_t n = 3; n < 9; ++n) {
        SCOPED_TRACE(n);
        Tap(shop + "UnlockButton");
        left -= 1250 * n * (n + 1);
        const PlayerData saved = SavedRecord();
        EXPECT_EQ(saved.currentDiamond, left);
        ASSERT_EQ(saved.ownedCharacters->size(), static_cast<size_t>(n + 1));
        EXPECT_EQ(*saved.currentCharacter, saved.ownedCharacters->back());
        // `insert` reports false for a name already in the set, so drawing an owned character
        // fails here.
        EXPECT_TRUE(owned.insert(*saved.currentCharacter).second) << *saved.currentCharacter;
    }
    EXPECT_EQ(owned.size(), 9u);
}

TEST_F(ShopTest, TheLastUnlockLeavesTheButtonOffForGood) {
    // Only id 6 is missing, so the draw can have just one result. Its price is 1250 * 8 * 9 =
    // 90000.
    OpenShop(Record({0, 1, 2, 3, 4, 5, 7, 8}, 3, 1'000'000));
    Tap(shop + "UnlockButton");
    ExpectInPlay(6);
    EXPECT_EQ(SavedRecord().currentDiamond, 1'000'000 - 90'000);
    // For nine owned the formula gives 112500, shown without the half thousand, although nothing
    // is left to buy.
    EXPECT_EQ(Get<Text>(priceText).text, "112K");
    const Button& unlock = Get<Button>(shop + "UnlockButton");
    EXPECT_FALSE(unlock.interactable);

    const Look before = Snapshot();
    Tap(shop + "UnlockButton");
    // Nor does a call past the button take anything.
    manager->UnlockButton();
    EXPECT_EQ(Snapshot(), before);

    // Having enough diamonds must not turn the button on again when no character is left, and
    // neither must leaving the shop or preparing the next run.
    manager->UpdateDiamond(1'000'000'000);
    EXPECT_FALSE(unlock.interactable);
    Tap(shop + "BackButton");
    manager->NextRunButton();
    EXPECT_FALSE(unlock.interactable);
    EXPECT_FALSE(Get<Rotate>(menu + "ShopButton").enabled);
}

TEST_F(ShopTest, AnUnaffordableUnlockButtonTakesNothing) {
    // One diamond short of 2500, the counterpart of the test that pays exactly the price.
    OpenShop(Record({0}, 0, 2499));
    const Look before = Snapshot();
    Tap(shop + "UnlockButton");
    // Calls the handler directly, past the button's own `interactable` check, so the handler has
    // to refuse by itself.
    manager->UnlockButton();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(game->profile->record().currentDiamond, 2499);
}

struct TapCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<int> owned;
    int current;
    int tapped;
    // Canvas units the finger slips sideways before it lifts.
    float slip;
    bool picks;
};

class CharacterTapTest : public ShopTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CharacterTapTest, OnlyATapOnAnOwnedCharacterNotInPlayPicksIt) {
    const TapCase& c = GetParam();
    OpenShop(Record(c.owned, c.current));
    const Look before = Snapshot();
    const Vector2 at = Centre(CharacterButton(c.tapped));
    // The slip is converted to pixels: 10 canvas units move the finger by 5. It moves on the
    // second frame and lifts on the third.
    Play(Down(0, at) + Move(1, at + Vector2(c.slip * canvasScale, 0)) + Up(2), 3);
    // A second of extra frames lets a late pick show up and the list settle before anything is
    // checked.
    host->Run(60);
    if (c.picks) {
        ExpectInPlay(c.tapped);
        EXPECT_EQ(ButtonImage(c.current).color, dim);
    } else {
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_FALSE(run->started);
    EXPECT_NEAR(ListX(), 0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, CharacterTapTest,
    ::testing::Values(TapCase{"OwnedNotInPlay", {0, 4}, 0, 4, 0, true},
                      TapCase{"BackToTheFirst", {0, 8}, 8, 0, 0, true},
                      TapCase{"Locked", {0, 4}, 0, 7, 0, false},
                      TapCase{"InPlay", {0, 4}, 4, 4, 0, false},
                      // The tolerance is in canvas units: 10 is within it, 12 (6 pixels) not.
                      TapCase{"SlightSlip", {0, 4}, 0, 4, 10, true},
                      TapCase{"Slide", {0, 4}, 0, 4, 12, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, AButtonRefusesASecondPickWithinAFifthOfASecond) {
    OpenShop(Record({0, 1, 2}));
    // Each tap takes two frames, so the three lifts fall on frames 1, 3 and 5 of this sequence.
    // The third comes 4/60 of a second, about 0.07, after the first button's pick, well inside its
    // pause of 0.2.
    TapCharacter(1);
    ExpectInPlay(1);
    // Another button's pick is not held back by the first one's.
    TapCharacter(2);
    ExpectInPlay(2);
    // Four frames after its pick the first button still refuses.
    TapCharacter(1);
    ExpectInPlay(2);
    Wait(0.2f);
    TapCharacter(1);
    ExpectInPlay(1);
}

TEST_F(ShopTest, ACancelledTouchNeitherPicksNorTurnsThePage) {
    OpenShop(Record({0, 4}));
    AddPage();
    Play(Down(0, Centre(CharacterButton(4))), 1);
    // Ends the touch without a lift. The finger rests on an owned character not in play, so a lift
    // here would have picked it.
    Input::Cancel(0);
    host->Run(1);
    EXPECT_EQ(*SavedRecord().currentCharacter, Name(0));

    // 400 pixels are 800 canvas units, easily far enough to turn the page on a lift, so staying on
    // page 0 is due to the cancel.
    Play(Down(0, EmptyShop(500)) + Move(1, EmptyShop(100)), 2);
    EXPECT_EQ(ListX(), -400);
    Input::Cancel(0);
    host->Run(120);
    EXPECT_EQ(manager->shop.dotId, 0);
    EXPECT_NEAR(ListX(), 0, 0.01);
}

TEST_F(ShopTest, ADragWhoseEndIsNeverSeenStaysUntilTheNextTouch) {
    OpenShop(Record());
    Play(Down(0, EmptyShop(400)) + Move(1, EmptyShop(300)), 2);
    EXPECT_EQ(ListX(), -100);
    // Drops the touch without reporting an end, so the shop sees neither a lift nor a cancel and
    // leaves the list where it was dragged.
    Input::Reset();
    host->Run(30);
    EXPECT_EQ(ListX(), -100);
    // The new touch puts the list back in the very frame it goes down, without a slide.
    Play(Down(0, EmptyShop(200)), 1);
    EXPECT_EQ(ListX(), 0);
}

struct DragCase {
    const char* name;
    int pages;
    int page;
    float fromX;
    float toX;
    // The pages' x while the finger holds, in screen pixels.
    float listX;
};

class PageDragTest : public ShopTest, public ::testing::WithParamInterface<DragCase> {};

// The finger's pixels are added unscaled to the list's resting place: on the second page, 100
// pixels left give -832 - 100 = -932. Past either end the list stops 352 beyond the resting place,
// so a drag of 500 on a single page gives 352, not 500.
TEST_P(PageDragTest, ThePagesFollowTheFingerInPixelsWithinTheOverscroll) {
    const DragCase& c = GetParam();
    OpenShop(Record());
    if (c.pages == 2) AddPage();
    if (c.page == 1) {
        Play(Swipe(EmptyShop(500), -500, 30), 31);
        // The slide must be over before the drag begins, so that the list starts from -832.
        host->Run(60);
        ASSERT_EQ(manager->shop.dotId, 1);
    }
    // The script has no lift, so the position is read while the finger still holds the list.
    Play(Down(0, EmptyShop(c.fromX)) + Move(1, EmptyShop(c.toX)), 2);
    EXPECT_FLOAT_EQ(ListX(), c.listX);
}

INSTANTIATE_TEST_SUITE_P(Drags, PageDragTest,
                         ::testing::Values(DragCase{"Left", 1, 0, 400, 300, -100},
                                           DragCase{"PastTheLastPage", 1, 0, 520, 20, -352},
                                           DragCase{"BeforeTheFirstPage", 1, 0, 20, 520, 352},
                                           DragCase{"OnTheSecondPage", 2, 1, 400, 300, -932},
                                           DragCase{"BackFromTheSecond", 2, 1, 100, 500, -432}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwipeCase {
    const char* name;
    int pages;
    // The page on show when the swipe begins.
    int page;
    // Whether the finger goes down on a character button (owned, not in play) or on empty space.
    bool onButton;
    // Canvas units, to the right when positive.
    float travel;
    // Real time from down to up.
    float seconds;
    // The speed of game time during the swipe. A value other than 1 shows that the swipe is timed
    // in real time.
    float timeScale;
    int expectedPage;
};

class PageSwipeTest : public ShopTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PageSwipeTest, ALongOrFastSwipeTurnsOnePageWithinTheFirstAndTheLast) {
    const SwipeCase& c = GetParam();
    // Slots 3 and 5 start rightward and leftward swipes on a button; picking them would show.
    OpenShop(Record({0, 3, 5}));
    if (c.pages == 2) AddPage();
    if (c.page == 1) {
        Play(Swipe(EmptyShop(500), -500, 30), 31);
        host->Run(60);
        ASSERT_EQ(manager->shop.dotId, 1);
    }
    // The button is used only in cases that begin on the first page, since its buttons are off
    // screen on the second. The points on empty space leave room for the travel: 450 - 210 and 90
    // + 210 both stay within the 540 pixels.
    const Vector2 from = c.onButton ? Centre(CharacterButton(c.travel < 0 ? 5 : 3))
                                    : EmptyShop(c.travel < 0 ? 450 : 90);
    Time::timeScale = c.timeScale;
    const long frames = std::lround(c.seconds * framesPerSecond);
    Play(Swipe(from, c.travel, frames), frames + 1);
    // The scale is shared by the whole program, so it is put back before the checks and before the
    // list is given time to settle.
    Time::timeScale = 1;

    EXPECT_EQ(manager->shop.dotId, c.expectedPage);
    for (int p = 0; p < c.pages; ++p) {
        EXPECT_EQ(Dot(p).color == Color::white(), p == c.expectedPage) << "dot " << p;
    }
    // Slots 3 and 5 are owned and not in play, so a swipe taken for a tap would have changed the
    // current character.
    EXPECT_EQ(*SavedRecord().currentCharacter, Name(0));
    host->Run(120);
    EXPECT_NEAR(ListX(), -832.0f * c.expectedPage, 0.01);
}

// Slow swipes of 400 and 420 units lie on either side of the distance that turns a page. A flick
// covers only 100 units but at 1000 a second, against 200 a second for the slow ones. Timed by the
// slowed game clock, the 200 units of "SlowInRealTime" would seem to take a tenth of a second and
// pass for a flick.
INSTANTIATE_TEST_SUITE_P(
    Swipes, PageSwipeTest,
    ::testing::Values(
        // 420 canvas units are 210 pixels: far enough only when measured in canvas units.
        SwipeCase{"FarLeft", 2, 0, false, -420, 2, 1, 1},
        SwipeCase{"FarLeftFromAButton", 2, 0, true, -420, 2, 1, 1},
        SwipeCase{"ShortAndSlow", 2, 0, false, -400, 2, 1, 0},
        SwipeCase{"ShortAndSlowFromAButton", 2, 0, true, -400, 2, 1, 0},
        SwipeCase{"Flick", 2, 0, false, -100, 0.1f, 1, 1},
        SwipeCase{"FlickFromAButton", 2, 0, true, -100, 0.1f, 1, 1},
        // 200 units over one second of real time is slow, though game time runs at a tenth.
        SwipeCase{"SlowInRealTime", 2, 0, false, -200, 1, 0.1f, 0},
        SwipeCase{"NeverBeforeTheFirst", 2, 0, false, 420, 2, 1, 0},
        SwipeCase{"NeverPastTheLast", 2, 1, false, -420, 2, 1, 1},
        SwipeCase{"FarRightGoesBack", 2, 1, false, 420, 2, 1, 0},
        SwipeCase{"FlickRightGoesBack", 2, 1, false, 100, 0.1f, 1, 0},
        SwipeCase{"OnePageSpringsBack", 1, 0, false, -420, 2, 1, 0},
        SwipeCase{"OnePageFlickSpringsBack", 1, 0, true, 100, 0.1f, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });
