#pragma once
// The assists a player may choose, all off by default: off, the game plays exactly by its rules.
// The steering sensitivity scales how far a drag moves the runner; steering help settles the
// runner on the nearest lane's middle while the finger rests or is lifted.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

struct Assists {
    // The sensitivities offered, the rules' own (1) among them.
    static constexpr std::array<float, 7> sensitivities{0.5f, 0.625f, 0.75f, 1, 1.25f, 1.5f, 2};
    static constexpr float minSensitivity = sensitivities.front();
    static constexpr float maxSensitivity = sensitivities.back();

    float sensitivity = 1;
    bool steeringHelp = false;

    bool Off() const { return sensitivity == 1 && !steeringHelp; }
    // A sensitivity written as decimal digits with at most one point (no sign, spaces, hex,
    // "nan" or "inf"), within the range; none for anything else.
    static std::optional<float> ParseSensitivity(std::string_view text) {
        const bool decimal = !text.empty() && text != "." &&
                             text.find_first_not_of("0123456789.") == std::string_view::npos &&
                             text.find('.') == text.rfind('.');
        if (!decimal) return std::nullopt;
        const float value = std::strtof(std::string(text).c_str(), nullptr);
        if (!(value >= minSensitivity && value <= maxSensitivity)) return std::nullopt;
        return value;
    }
    bool operator==(const Assists&) const = default;
};
