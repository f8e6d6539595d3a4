// Which characters a record owns: known names only, each once, whatever else the list holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/PlayerData.h"

namespace {
using Names = std::vector<std::string>;

Names All() {
    return {Data::CharacterNames.begin(), Data::CharacterNames.end()};
}
}  // namespace

TEST(PlayerData, OwnedCharactersAreTheKnownNamesOfTheListEachCountedOnce) {
    struct Case {
        const char* name;
        std::optional<Names> owned;
        int32_t count;
        // Checked against Owns: these are owned, every other character is not.
        Names characters;
    };
    const Case cases[] = {
        {"NewRecord", Names{"Slime1"}, 1, {"Slime1"}},
        {"AcquiredInOrder", Names{"Slime1", "Box1", "Cat1"}, 3, {"Slime1", "Box1", "Cat1"}},
        {"Every", All(), 9, All()},
        {"RepeatedNames",
         Names{"Slime1", "Slime1", "Cat1", "Slime1", "Cat1"},
         2,
         {"Slime1", "Cat1"}},
        {"NinePaddedEntries",
         Names{"Slime1", "Ghost", "Ghost", "Robot7", "", "Slime1", "slime1", "Slime1 ", "Dragón"},
         1,
         {"Slime1"}},
        {"OnlyUnknownNames", Names{"Ghost", "Dragón"}, 0, {}},
        {"EveryOneTwiceAndMore",
         [] {
             Names twice = All();
             for (const auto& name : All()) twice.push_back(name);
             twice.push_back("Ghost");
             return twice;
         }(),
         9, All()},
        {"EmptyList", Names{}, 0, {}},
        {"NoList", std::nullopt, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData record;
        record.ownedCharacters = c.owned;
        EXPECT_EQ(record.OwnedCharacterCount(), c.count);
        for (std::string_view character : Data::CharacterNames) {
            const bool owned = std::find(c.characters.begin(), c.characters.end(), character) !=
                               c.characters.end();
            EXPECT_EQ(record.Owns(character), owned) << character;
        }
        EXPECT_FALSE(record.Owns("Ghost")) << "a name of no character is never owned";
        EXPECT_FALSE(record.Owns("Dragón"));
    }
}
