/*
 * Turns counts into short text, replaces a colour's alpha and shuffles lists in place. Both Mix
 * overloads go through one template, so lists of equal length get the same swaps from the same
 * generator state, whatever they hold.
 */
#include "Algorithm.h"

#include <utility>

#include "platform/core/Random.h"

namespace {
template <typename T>
void MixList(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        // j may equal i; that swap changes nothing but still spends its draw.
        int j = Random::Range(0, count);
        std::swap(list[i], list[j]);
    }
}
}  // namespace

std::string Algorithm::DiamondCount(int64_t count) {
    return std::to_string(count) + (count == 1 ? " diamond" : " diamonds");
}

std::string Algorithm::AbbreviationOfNumber(int64_t newNumber) {
    if (newNumber < 1000) return std::to_string(newNumber);
    // q counts hundredths of the unit.
    const char* unit;
    int64_t q;
    if (newNumber < 1'000'000) {
        unit = "K";
        q = newNumber / 10;
    } else if (newNumber < 1'000'000'000) {
        unit = "M";
        q = newNumber / 10'000;
    } else {
        unit = "G";
        q = newNumber / 10'000'000;
    }
    // From 100 units up no decimals are written: 999,999 gives q = 99,999 and "999K".
    if (q >= 10'000) return std::to_string(q / 100) + unit;
    std::string text = std::to_string(q / 100);
    const int64_t frac = q % 100;
    if (q >= 1'000) {
        if (frac / 10 != 0) text += '.' + std::to_string(frac / 10);
    } else if (frac != 0) {
        // The tenth is written even when it is 0: 1050 gives q = 105 and "1.05K", while 1200 stops
        // at "1.2K".
        text += '.' + std::to_string(frac / 10);
        if (frac % 10 != 0) text += std::to_string(frac % 10);
    }
    return text + unit;
}

Color Algorithm::ColorWithAlpha(Color newColor, float newAlpha) {
    newColor.a = newAlpha;
    return newColor;
}

void Algorithm::Mix(std::vector<int32_t>& newList) {
    MixList(newList);
}

void Algorithm::Mix(std::vector<std::string>& newList) {
    MixList(newList);
}
