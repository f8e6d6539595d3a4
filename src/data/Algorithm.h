#pragma once
// Small stateless helpers shared across the game: short counts, alpha swaps, list shuffles.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

class Algorithm {
  public:
    Algorithm() = delete;

    // At most three significant digits and a unit letter ("1.05K", "12.3K", "999M"); digits
    // are cut, never rounded, and numbers below 1000 (every negative one too) come back whole.
    static std::string AbbreviationOfNumber(int64_t newNumber);
    static Color ColorWithAlpha(Color newColor, float newAlpha);
    // Swaps each index in turn with one drawn over the whole list (not Fisher-Yates): exactly
    // one draw from the shared generator per element, so courses stay repeatable by seed.
    static void Mix(std::vector<int32_t>& newList);
    static void Mix(std::vector<std::string>& newList);
};
