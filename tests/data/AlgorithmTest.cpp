#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/Algorithm.h"
#include "platform/core/Random.h"

TEST(Algorithm, AbbreviationOfNumberAcceptanceTable) {
    struct Case {
        int64_t number;
        const char* text;
    };
    const Case cases[] = {
        {-5, "-5"},
        {999, "999"},
        {1000, "1K"},
        {1009, "1K"},
        {1010, "1.01K"},
        {1050, "1.05K"},
        {1200, "1.2K"},
        {1234, "1.23K"},
        {9999, "9.99K"},
        {10050, "10K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {123456, "123K"},
        {999999, "999K"},
        {1000000, "1M"},
        {1050000, "1.05M"},
        {999999999, "999M"},
        {1230000000, "1.23G"},
        {std::numeric_limits<int64_t>::max(), "9223372036G"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Algorithm::AbbreviationOfNumber(c.number), c.text) << c.number;
    }
}

TEST(Algorithm, AbbreviationOfNumberAtUnitAndDigitBoundaries) {
    struct Case {
        int64_t number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-1000, "-1000"},
        {-1234567, "-1234567"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {10000, "10K"},
        {10100, "10.1K"},
        {100000, "100K"},
        {1001000, "1M"},
        {1010000, "1.01M"},
        {12345678, "12.3M"},
        {100000000, "100M"},
        {1000000000, "1G"},
        {1999999999, "1.99G"},
        {20500000000, "20.5G"},
        {999999999999, "999G"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Algorithm::AbbreviationOfNumber(c.number), c.text) << c.number;
    }
}

TEST(Algorithm, DiamondCountIsSingularForOneAlone) {
    const std::pair<int64_t, const char*> cases[] = {{0, "0 diamonds"},
                                                     {1, "1 diamond"},
                                                     {2, "2 diamonds"},
                                                     {-1, "-1 diamonds"},
                                                     {335, "335 diamonds"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(Algorithm::DiamondCount(count), text);
}

TEST(Algorithm, ColorWithAlphaReplacesOnlyTheAlpha) {
    struct Case {
        Color color;
        float alpha;
    };
    const Case cases[] = {
        {{0.25f, 0.5f, 0.75f, 1.0f}, 0.75f},
        {Color32(241, 48, 49), 0.75f},
        {{0.1f, 0.2f, 0.3f, 0.4f}, 1.0f},
        {{1.0f, 1.0f, 1.0f, 0.5f}, 0.0f},
    };
    for (const Case& c : cases) {
        Color mixed = Algorithm::ColorWithAlpha(c.color, c.alpha);
        EXPECT_EQ(mixed, Color(c.color.r, c.color.g, c.color.b, c.alpha));
    }
}

// The permutations pin the draw order: each index swaps with one drawn over the whole list.
// The Fisher-Yates variant would give {1, 0, 4, 8, 5, 2, 7, 9, 6, 3} for seed 42.
TEST(Algorithm, MixSwapsEachIndexWithOneDrawnOverTheWholeList) {
    struct Case {
        uint32_t seed;
        std::vector<int32_t> list;
        std::vector<int32_t> mixed;
    };
    const Case cases[] = {
        {42, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 2, 1, 7, 9, 6, 0, 5, 4, 8}},
        {7, {0, 1, 2, 3, 4, 5, 6}, {2, 0, 1, 6, 4, 5, 3}},
        {7, {10, 11, 12, 13, 14, 15, 16}, {12, 10, 11, 16, 14, 15, 13}},
        {2024, {5, 5, 9}, {5, 5, 9}},
        {9, {4}, {4}},
        {9, {}, {}},
    };
    for (const Case& c : cases) {
        Random::InitState(c.seed);
        std::vector<int32_t> list = c.list;
        Algorithm::Mix(list);
        EXPECT_EQ(list, c.mixed) << "seed " << c.seed;
    }
}

TEST(Algorithm, MixDrawsExactlyOneNumberPerElement) {
    for (int count : {0, 1, 2, 7, 30}) {
        Random::InitState(99);
        std::vector<int32_t> numbers(count, 0);
        Algorithm::Mix(numbers);
        uint32_t afterNumbers = Random::Shared().Next();

        Random::InitState(99);
        std::vector<std::string> names(count, "x");
        Algorithm::Mix(names);
        uint32_t afterNames = Random::Shared().Next();

        RandomGenerator reference(99);
        for (int i = 0; i < count; ++i) reference.Next();
        uint32_t expected = reference.Next();
        EXPECT_EQ(afterNumbers, expected) << count << " numbers";
        EXPECT_EQ(afterNames, expected) << count << " names";
    }
}

TEST(Algorithm, MixOfStringsPermutesLikeMixOfIntegers) {
    const std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    std::vector<int32_t> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<std::string> mixed = names;
    Random::InitState(42);
    Algorithm::Mix(order);
    Random::InitState(42);
    Algorithm::Mix(mixed);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(mixed[i], names[order[i]]) << i;
}

TEST(Algorithm, SaturatingAddStopsAtTheEndsOfItsTypeAndIsExactWithin) {
    using I32 = std::numeric_limits<int32_t>;
    using I64 = std::numeric_limits<int64_t>;
    struct Case32 {
        int32_t a, b, sum;
    };
    const Case32 cases32[] = {
        {1, 1, 2},
        {-5, 3, -2},
        {I32::max() - 1, 1, I32::max()},
        {I32::max(), 1, I32::max()},
        {I32::max(), I32::max(), I32::max()},
        {I32::max(), I32::min(), -1},
        {I32::min() + 1, -1, I32::min()},
        {I32::min(), -1, I32::min()},
        {I32::min(), I32::min(), I32::min()},
        {0, I32::min(), I32::min()},
    };
    for (const Case32& c : cases32) {
        EXPECT_EQ(Algorithm::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Algorithm::SaturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
    }
    struct Case64 {
        int64_t a, b, sum;
    };
    const Case64 cases64[] = {
        {123456789012, 85, 123456789097},  {I64::max() - 85, 85, I64::max()},
        {I64::max() - 84, 85, I64::max()}, {I64::max(), I64::max(), I64::max()},
        {I64::max(), -1, I64::max() - 1},  {I64::min(), -1, I64::min()},
        {I64::min(), I64::max(), -1},
    };
    for (const Case64& c : cases64) {
        EXPECT_EQ(Algorithm::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Algorithm::SaturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
    }
}
