#pragma once
// Small stateless helpers shared across the game: short counts, alpha swaps, list shuffles,
// sums that stop at the ends of their type.
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Color.h"

class Algorithm {
  public:
    Algorithm() = delete;

    // At most three significant digits and a unit letter ("1.05K", "12.3K", "999M"); digits
    // are cut, never rounded, and numbers below 1000 (every negative one too) come back whole.
    static std::string AbbreviationOfNumber(int64_t newNumber);
    // "1 diamond", "0 diamonds", "335 diamonds": the count in words, as a player reads it.
    static std::string DiamondCount(int64_t count);
    static Color ColorWithAlpha(Color newColor, float newAlpha);
    // Swaps each index in turn with one drawn over the whole list (not Fisher-Yates): exactly
    // one draw from the shared generator per element, so courses stay repeatable by seed.
    static void Mix(std::vector<int32_t>& newList);
    static void Mix(std::vector<std::string>& newList);

    // a + b, held at the type's least or greatest value where the sum would leave its range: a
    // save may hold any value of its fields, and counting on from one must not wrap.
    template <std::signed_integral T>
    static T SaturatingAdd(T a, T b) {
        if (b > 0 && a > std::numeric_limits<T>::max() - b) return std::numeric_limits<T>::max();
        if (b < 0 && a < std::numeric_limits<T>::min() - b) return std::numeric_limits<T>::min();
        return static_cast<T>(a + b);
    }
};
