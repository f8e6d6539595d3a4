/*
 * Starts the game scene from a chosen player record and checks what the start-up makes of it: the
 * controller, the shop page, the unlock price, the audio switch and the diamond display. A test
 * builds its record with the helpers below, changes single fields if it needs to, and hands it to
 * StartScene; the result is then read from the scene by object path, or from the run, profile and
 * manager. Whatever the start-up should see has to be in the record or in beforeStartUp before
 * StartScene is called. The parameterised suites repeat one check over a table of records, and a
 * few tests go on to call UpdateDiamond to see the same display refreshed during play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "game/SelectButton.h"
#include "motion/Rotate.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {

// Fields not set here keep PlayerData's own defaults; tests that depend on the audio switch or the
// diamonds write them on the returned record before StartScene.
PlayerData Record(int32_t level, std::vector<std::string> owned = {"Slime1"},
                  std::string current = "Slime1") {
    PlayerData record;
    record.currentLevel = level;
    record.ownedCharacters = std::move(owned);
    record.currentCharacter = std::move(current);
    return record;
}

// Takes names in table order, so a count of 2 gives the characters of slots 0 and 1. The count
// must not exceed the size of CharacterNames, as the end iterator is computed without a check.
std::vector<std::string> FirstCharacters(size_t n) {
    return {Data::CharacterNames.begin(), Data::CharacterNames.begin() + n};
}

// The children of this object are the shop's pages, and the children of a page are its character
// buttons, so the tests reach slot k as child k of child 0.
const std::string pages = "PlayerInterface/ShopBackground/SelectButtonLists";
const std::string dots = "PlayerInterface/ShopBackground/DotList";

}  // namespace

TEST_F(GameSceneTest, StartUpRegistersTheControllerAndHidesTheUICamera) {
    StartScene(Record(2));
    EXPECT_EQ(game->Find<GameplayManager>(), manager);
    EXPECT_FALSE(At("UICamera").activeSelf());
    EXPECT_TRUE(At("CameraContainer").activeSelf());
    // Gone from the scene's context with its object, at the end of the frame.
    scene->Destroy(manager->gameObject());
    host->RunFrame();
    EXPECT_EQ(game->Find<GameplayManager>(), nullptr);
}

// The order is random, so only the content can be tested: once sorted, a repeated or missing id
// would show as a difference from 0 to 6.
TEST_F(GameSceneTest, ColourIdsAreAShuffleOfEveryPaletteEntry) {
    StartScene(Record(3));
    // Sorting a copy leaves the order that the run itself uses untouched.
    std::vector<int32_t> sorted = run->colorIdList;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(GameSceneTest, OnePageHoldsTheNineCharactersInSlotOrder) {
    StartScene(Record(2));
    GameObject& lists = At(pages);
    // An assertion rather than an expectation, because GetChild(0) below needs the page to be
    // there.
    ASSERT_EQ(lists.transform().childCount(), 1);
    EXPECT_EQ(lists.transform().localPosition, Vector3(0, 0, 0));
    Transform& page = *lists.transform().GetChild(0);
    EXPECT_EQ(page.localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(page.localScale, Vector3(1, 1, 1));
    ASSERT_EQ(page.childCount(), 9);
    const float column[] = {-256, 0, 256};
    const float row[] = {256, 0, -256};
    for (int k = 0; k < 9; ++k) {
        GameObject& button = page.GetChild(k)->gameObject();
        SCOPED_TRACE(k);
        EXPECT_EQ(button.templatePath(), "UIs/SelectButton");
        // Slots fill rows from left to right, and rows from top to bottom. Slot 5 has column 5 % 3
        // = 2 and row 5 / 3 = 1, which puts it at (256, 0, 0).
        EXPECT_EQ(button.transform().localPosition, Vector3(column[k % 3], row[k / 3], 0));
        EXPECT_EQ(button.GetComponent<SelectButton>()->characterId, k);
        const Image& portrait =
            *button.transform().Find("Image")->gameObject().GetComponent<Image>();
        // Compares addresses, so it relies on Resources::Load handing out the same sprite object
        // each time it is asked for the same path.
        EXPECT_EQ(portrait.sprite, &Resources::Load<Sprite>("Sprites/Characters/" +
                                                            std::string(Data::CharacterNames[k])));
    }
}

// With a single page there is a single dot, so its place within the list is the origin; the offset
// of 440 downwards belongs to the list.
TEST_F(GameSceneTest, OneDotStaysCentredAndWhite) {
    StartScene(Record(2));
    GameObject& dotList = At(dots);
    EXPECT_EQ(dotList.transform().localPosition, Vector3(0, -440, 0));
    ASSERT_EQ(dotList.transform().childCount(), 1);
    Transform& dot = *dotList.transform().GetChild(0);
    EXPECT_EQ(dot.gameObject().templatePath(), "UIs/DotImage");
    EXPECT_EQ(dot.localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(dot.gameObject().GetComponent<Image>()->color, Color::white());
}

TEST_F(GameSceneTest, CharactersNotOwnedAreDark) {
    const std::vector<std::string> owned = {"Slime1", std::string(Data::CharacterNames[4]),
                                            std::string(Data::CharacterNames[8])};
    StartScene(Record(2, owned));
    Transform& page = *At(pages).transform().GetChild(0);
    const Color darkButton = Color32(0, 0, 0, 63);
    int dark = 0;
    // Slot 0 holds Slime1, the character in play, whose button has a highlight instead of the
    // plain owned colour, so the loop starts at 1.
    for (int k = 1; k < 9; ++k) {
        GameObject& button = page.GetChild(k)->gameObject();
        const Image& own = *button.GetComponent<Image>();
        const Image& portrait =
            *button.transform().Find("Image")->gameObject().GetComponent<Image>();
        const bool isOwned = k == 4 || k == 8;
        SCOPED_TRACE(k);
        // Comparing the two truth values tests both directions: a button not owned must be dark,
        // and an owned one must not be.
        EXPECT_EQ(own.color == darkButton, !isOwned);
        EXPECT_EQ(portrait.color == Color::black(), !isOwned);
        dark += own.color == darkButton;
    }
    // Eight slots were looked at and two of them, 4 and 8, are owned, which leaves six.
    EXPECT_EQ(dark, 6);
}

TEST_F(GameSceneTest, OnlyTheFirstCharacterOwnedShowsEightDarkButtons) {
    StartScene(Record(2));
    Transform& page = *At(pages).transform().GetChild(0);
    int dark = 0;
    // Slot 0 is included here: it is owned, so a count of 8 means that it is the one button left
    // undark.
    for (int k = 0; k < 9; ++k) {
        dark += page.GetChild(k)->gameObject().GetComponent<Image>()->color == Color32(0, 0, 0, 63);
    }
    EXPECT_EQ(dark, 8);
    EXPECT_EQ(Get<Text>("PlayerInterface/ShopBackground/UnlockButton/DiamondImage/Text").text,
              Algorithm::AbbreviationOfNumber(2500));
}

// A number of characters owned, taken from the front of the table, and the price then asked for
// the next one.
struct PriceCase {
    size_t owned;
    int64_t price;
};

class UnlockPriceTest : public GameSceneTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(UnlockPriceTest, PriceFollowsTheNumberOwned) {
    StartScene(Record(2, FirstCharacters(GetParam().owned)));
    // The expected number goes through the same abbreviation as the label, so this tests the price
    // and not the way it is written. OwnedListTest compares with literal text.
    EXPECT_EQ(Get<Text>("PlayerInterface/ShopBackground/UnlockButton/DiamondImage/Text").text,
              Algorithm::AbbreviationOfNumber(GetParam().price));
}

// The prices follow 2500 x n(n + 1) / 2 for n characters owned: 4 owned gives 2500 x 10 = 25000,
// and 8 owned gives 2500 x 36 = 90000.
INSTANTIATE_TEST_SUITE_P(Owned, UnlockPriceTest,
                         ::testing::Values(PriceCase{1, 2500}, PriceCase{2, 7500},
                                           PriceCase{3, 15000}, PriceCase{4, 25000},
                                           PriceCase{5, 37500}, PriceCase{6, 52500},
                                           PriceCase{7, 70000}, PriceCase{8, 90000}));

// What the switch should look like for a saved setting; lighterColor is an index into
// Data::LighterColor.
struct AudioCase {
    bool audioOn;
    float volume;
    const char* sprite;
    int lighterColor;
};

class AudioDisplayTest : public GameSceneTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioDisplayTest, SwitchShowsTheSavedState) {
    PlayerData record = Record(2);
    record.audioOn = GetParam().audioOn;
    // Neither state's volume, so the start-up must set it.
    beforeStartUp = [] { AudioListener::volume = 0.5f; };
    StartScene(record);
    EXPECT_EQ(AudioListener::volume, GetParam().volume);
    const Image& image = Get<Image>("PlayerInterface/MenuBackground/AudioButton/Image");
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite, &Resources::Load<Sprite>(GetParam().sprite));
    EXPECT_EQ(image.color, Color(Data::LighterColor[GetParam().lighterColor]));
}

INSTANTIATE_TEST_SUITE_P(Switch, AudioDisplayTest,
                         ::testing::Values(AudioCase{true, 1, "Sprites/AudioOn", 2},
                                           AudioCase{false, 0, "Sprites/AudioOff", 4}));

// A balance against the price for the number owned, and whether the unlock should be on offer.
struct DiamondCase {
    size_t owned;
    int64_t diamonds;
    bool affordable;
};

class UnlockStateTest : public GameSceneTest, public ::testing::WithParamInterface<DiamondCase> {};

TEST_P(UnlockStateTest, ShopButtonSpinsExactlyWhileAnUnlockIsAffordable) {
    PlayerData record = Record(2, FirstCharacters(GetParam().owned));
    record.currentDiamond = GetParam().diamonds;
    StartScene(record);
    const Button& unlock = Get<Button>("PlayerInterface/ShopBackground/UnlockButton");
    Rotate& spin = Get<Rotate>("PlayerInterface/MenuBackground/ShopButton");
    EXPECT_EQ(unlock.interactable, GetParam().affordable);
    EXPECT_EQ(spin.enabled, GetParam().affordable);

    // Tilts the button as if it had been spinning. UpdateDiamond(0) leaves the balance alone but
    // refreshes the display, which must set the button upright whether or not the spin stays
    // enabled.
    spin.transform().SetRotation(Math::Euler(0, 0, 40));
    manager->UpdateDiamond(0);
    // Up must still point up after the rotation. Comparing the turned vector avoids comparing
    // quaternions, where q and -q stand for the same rotation.
    EXPECT_TRUE(
        Math::Approximately(spin.transform().rotation() * Vector3(0, 1, 0), Vector3(0, 1, 0)));
    EXPECT_EQ(Get<Text>("PlayerInterface/DiamondImage/Text").text,
              Algorithm::AbbreviationOfNumber(GetParam().diamonds));
}

// The pairs sit on either side of a price: 2500 buys the second character and 2499 does not. With
// all nine owned nothing is left to buy, so even a billion diamonds leaves the button off.
INSTANTIATE_TEST_SUITE_P(Diamonds, UnlockStateTest,
                         ::testing::Values(DiamondCase{1, 2500, true}, DiamondCase{1, 2499, false},
                                           DiamondCase{4, 25000, true},
                                           DiamondCase{4, 24999, false},
                                           DiamondCase{8, 90000, true}, DiamondCase{1, 0, false},
                                           DiamondCase{9, 1'000'000'000, false}));

TEST_F(GameSceneTest, DiamondsAddedAreSavedAtOnce) {
    PlayerData record = Record(2);
    record.currentDiamond = 2400;
    StartScene(record);
    // The argument is an amount to add, not a new balance: 2400 + 100 reaches the price of 2500
    // exactly. No frame runs before the checks, so the saving and the button's state must both be
    // done within the call.
    manager->UpdateDiamond(100);
    EXPECT_EQ(game->profile->record().currentDiamond, 2500);
    EXPECT_EQ(SavedRecord().currentDiamond, 2500);
    EXPECT_TRUE(Get<Button>("PlayerInterface/ShopBackground/UnlockButton").interactable);
    // A negative amount is taken off, and one diamond below the price is enough to switch the
    // unlock off again.
    manager->UpdateDiamond(-1);
    EXPECT_EQ(SavedRecord().currentDiamond, 2499);
    EXPECT_FALSE(Get<Button>("PlayerInterface/ShopBackground/UnlockButton").interactable);
}

TEST_F(GameSceneTest, TheCharacterInPlayIsHighlightedOnItsPage) {
    const std::string current(Data::CharacterNames[5]);
    StartScene(Record(2, {"Slime1", current}, current));
    Transform& page = *At(pages).transform().GetChild(0);
    // The highlight takes two lookups: the player's shape picks an entry of the shuffled
    // colorIdList, and that id picks the colour. The shuffle differs between runs, so the expected
    // colour has to be read from this run.
    const int32_t shape = player->transformId;
    EXPECT_EQ(page.GetChild(5)->gameObject().GetComponent<Image>()->color,
              Color(Data::LighterColor[run->colorIdList[shape]]));
    // Owned, not in play: dimmed, as the template makes every button.
    EXPECT_EQ(page.GetChild(0)->gameObject().GetComponent<Image>()->color,
              Color(Color32(255, 255, 255, 63)));
    EXPECT_EQ(manager->shop.dotId, 0);
}

namespace {
// The price is literal text here, so these cases also pin down how the label is abbreviated.
struct OwnedListCase {
    const char* name;
    std::vector<std::string> owned;
    int64_t diamonds;
    const char* price;
    bool unlockable;
};

class OwnedListTest : public GameSceneTest, public ::testing::WithParamInterface<OwnedListCase> {};

// Names of no character and repeated names stay in the list, but the price and whether anything
// is left to unlock count each character owned once.
TEST_P(OwnedListTest, PriceAndUnlockCountEachCharacterOwnedOnce) {
    const OwnedListCase& c = GetParam();
    PlayerData record = Record(2, c.owned);
    record.currentDiamond = c.diamonds;
    StartScene(record);
    EXPECT_EQ(Get<Text>("PlayerInterface/ShopBackground/UnlockButton/DiamondImage/Text").text,
              c.price);
    EXPECT_EQ(Get<Button>("PlayerInterface/ShopBackground/UnlockButton").interactable,
              c.unlockable);
    EXPECT_EQ(Get<Rotate>("PlayerInterface/MenuBackground/ShopButton").enabled, c.unlockable);
    EXPECT_EQ(*game->profile->record().ownedCharacters, c.owned) << "the list stays as loaded";
}

// Fills the list with a name of no character and puts one real one in front; entries must be at
// least 1, as element 0 is written. Padded(9) is as long as a complete collection yet counts as
// one character owned, so the price stays at 2.5K.
std::vector<std::string> Padded(size_t entries) {
    std::vector<std::string> owned(entries, "Ghost");
    owned[0] = "Slime1";
    return owned;
}

// With all nine owned the price formula gives 2500 x 45 = 112500, shown cut to 112K, while the
// unlock is off whatever the balance. The last argument names each test after its case, so the
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, OwnedListTest,
    ::testing::Values(OwnedListCase{"One", {"Slime1"}, 2500, "2.5K", true},
                      OwnedListCase{"OneShortOfThePrice", {"Slime1"}, 2499, "2.5K", false},
                      OwnedListCase{"Three", {"Slime1", "Box1", "Cat1"}, 15000, "15K", true},
                      OwnedListCase{"AllButOne", FirstCharacters(8), 90000, "90K", true},
                      OwnedListCase{"All", FirstCharacters(9), 1'000'000'000, "112K", false},
                      OwnedListCase{"OneAndEightUnknown", Padded(9), 2500, "2.5K", true},
                      OwnedListCase{"OneAndTwoThousandUnknown", Padded(2000), 2500, "2.5K", true},
                      OwnedListCase{"OneNineTimes", std::vector<std::string>(9, "Slime1"), 2500,
                                    "2.5K", true},
                      OwnedListCase{"AllButOneTwice",
                                    [] {
                                        std::vector<std::string> twice = FirstCharacters(8);
                                        twice.insert(twice.end(), twice.begin(), twice.end());
                                        return twice;
                                    }(),
                                    90000, "90K", true},
                      OwnedListCase{"AllAndANewcomer",
                                    [] {
                                        // Ten entries of which nine count: the price and the
                                        // disabled unlock must be the same as in the case with
                                        // exactly the nine.
                                        std::vector<std::string> owned = FirstCharacters(9);
                                        owned.push_back("Dragón");
                                        return owned;
                                    }(),
                                    1'000'000'000, "112K", false}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
