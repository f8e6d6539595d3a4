#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "data/Data.h"

TEST(Data, PalettesHoldTheGameColoursByColourId) {
    struct Row {
        Color32 color, lighter, lightest;
    };
    const Row rows[] = {
        {{23, 118, 186}, {106, 166, 218}, {149, 193, 232}},
        {{0, 139, 139}, {68, 174, 179}, {161, 215, 191}},
        {{56, 182, 74}, {125, 198, 108}, {165, 213, 153}},
        {{248, 122, 46}, {249, 176, 125}, {254, 210, 171}},
        {{241, 48, 49}, {242, 129, 133}, {249, 167, 169}},
        {{203, 29, 142}, {217, 118, 175}, {236, 155, 196}},
        {{112, 61, 153}, {154, 107, 175}, {187, 151, 199}},
    };
    ASSERT_EQ(Data::Color.size(), std::size(rows));
    for (size_t id = 0; id < std::size(rows); ++id) {
        EXPECT_EQ(Data::Color[id], rows[id].color) << "colour id " << id;
        EXPECT_EQ(Data::LighterColor[id], rows[id].lighter) << "colour id " << id;
        EXPECT_EQ(Data::LightestColor[id], rows[id].lightest) << "colour id " << id;
    }
}

TEST(Data, LighterPalettesAreOpaqueTintsOfTheSameEntry) {
    auto lighter = [](Color32 a, Color32 b) {
        return a.r <= b.r && a.g <= b.g && a.b <= b.b && a.r + a.g + a.b < b.r + b.g + b.b;
    };
    for (size_t id = 0; id < Data::Color.size(); ++id) {
        for (Color32 c : {Data::Color[id], Data::LighterColor[id], Data::LightestColor[id]}) {
            EXPECT_EQ(c.a, 255) << "colour id " << id;
        }
        EXPECT_TRUE(lighter(Data::Color[id], Data::LighterColor[id])) << "colour id " << id;
        EXPECT_TRUE(lighter(Data::LighterColor[id], Data::LightestColor[id])) << "colour id " << id;
    }
}

TEST(Data, NamesAreListedByIdAndDistinct) {
    const std::string_view transforms[] = {"Normal", "Short",    "Tall",  "Thin",
                                           "Fat",    "LongHand", "Winged"};
    const std::string_view characters[] = {"Slime1", "Box1", "Puppet1", "Alien1", "Astronaut1",
                                           "Robot1", "Cat1", "Frog1",   "Monkey1"};
    ASSERT_EQ(Data::TransformNames.size(), std::size(transforms));
    ASSERT_EQ(Data::CharacterNames.size(), std::size(characters));
    for (size_t t = 0; t < std::size(transforms); ++t) {
        EXPECT_EQ(Data::TransformNames[t], transforms[t]) << "transform id " << t;
    }
    for (size_t c = 0; c < std::size(characters); ++c) {
        EXPECT_EQ(Data::CharacterNames[c], characters[c]) << "character index " << c;
    }
    // Names key resources and the save, so two entries may never share one.
    EXPECT_EQ(std::set(Data::TransformNames.begin(), Data::TransformNames.end()).size(),
              Data::TransformNames.size());
    EXPECT_EQ(std::set(Data::CharacterNames.begin(), Data::CharacterNames.end()).size(),
              Data::CharacterNames.size());
}

TEST(Data, LevelTableHasAnEmptySlotZeroAndRowsForLevelsOneToFive) {
    struct Row {
        int transformQuantity, segmentQuantity;
    };
    const Row rows[] = {{3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}};
    ASSERT_EQ(Data::LevelData.size(), std::size(rows) + 1);
    EXPECT_EQ(Data::LevelData[0], nullptr);
    for (size_t level = 1; level < Data::LevelData.size(); ++level) {
        const LevelData* row = Data::LevelData[level];
        ASSERT_NE(row, nullptr) << "level " << level;
        EXPECT_EQ(row->transformQuantity, rows[level - 1].transformQuantity) << "level " << level;
        EXPECT_EQ(row->segmentQuantity, rows[level - 1].segmentQuantity) << "level " << level;
        // A level draws its shapes from transform ids 0 to transformQuantity - 1.
        EXPECT_LE(static_cast<size_t>(row->transformQuantity), Data::TransformNames.size());
    }
}
