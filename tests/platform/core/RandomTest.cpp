/*
 * Pins the random generator to fixed sequences for given seeds, so a change in its arithmetic
 * shows up as a different draw. Local generators cover the raw, integer and float draws, and the
 * shared one is checked by seeding it twice.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/Random.h"

TEST(Random, NextMatchesTheReferenceSequence) {
    RandomGenerator g(42);
    for (uint32_t expected : {4076870683u, 2922739962u, 1700172395u, 2620808347u, 1864723394u}) {
        EXPECT_EQ(g.Next(), expected);
    }
}

TEST(Random, IntegerRangeMatchesTheReferenceSequence) {
    struct Case {
        uint32_t seed;
        int min, max;
        std::vector<int> expected;
    };
    for (const Case& c :
         {Case{42, 0, 10, {3, 2, 5, 7, 4, 2, 5, 6}}, Case{7, -5, 7, {-3, -1, 0, -1, -1, 2}}}) {
        RandomGenerator g(c.seed);
        for (int e : c.expected) EXPECT_EQ(g.Range(c.min, c.max), e) << "seed " << c.seed;
    }
}

TEST(Random, FloatRangeMatchesTheReferenceSequenceToNineDigits) {
    RandomGenerator g(1);
    for (const char* expected : {"2.09936929", "1.64852548", "1.46196759", "1.02091229"}) {
        char text[32];
        // Nine significant digits are enough to tell any two floats apart, so equal text means an
        // equal value.
        std::snprintf(text, sizeof text, "%.9g", g.Range(0.1f, 2.1f));
        EXPECT_STREQ(text, expected);
    }
}

TEST(Random, EmptyIntegerRangeGivesMinimumAndStillDraws) {
    RandomGenerator a(5), b(5);
    EXPECT_EQ(a.Range(3, 3), 3);
    // A maximum below the minimum counts as empty too. Together the two calls use up two draws,
    // which b matches with two Next calls.
    EXPECT_EQ(a.Range(9, 2), 9);
    b.Next();
    b.Next();
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(Random, FullIntRangeDoesNotOverflow) {
    RandomGenerator g(3);
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, too wide for an int. The maximum itself is excluded.
        int v = g.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, SharedGeneratorIsReseedable) {
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 10), 3);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 10), 3);
}
