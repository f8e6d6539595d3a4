#pragma once
// A scripted finger for the headless host, one event a line:
//   at FRAME down X Y     touch 0 goes down at pixel (X, Y)
//   at FRAME move X Y     touch 0 moves to (X, Y)
//   at FRAME up           touch 0 lifts
//   at FRAME hide         the game goes to the background (a hidden tab, a locked phone)
//   at FRAME show         and comes back
// Frames count from 0, the host's first frame; an event takes effect in the frame it names.
// A word starting with '#' begins a comment to the end of its line; blank lines are skipped.
// Frames must not go backwards and go up to maxFrame. X and Y are decimal numbers (no hex,
// nan or infinity) within maxCoordinate of the origin.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct TouchScriptEvent {
    enum class Kind { Down, Move, Up, Hide, Show };
    long frame = 0;
    Kind kind = Kind::Down;
    Vector2 position{0, 0};
};

struct TouchScript {
    std::vector<TouchScriptEvent> events;

    // The last frame a script may name: the longest run `lanechase play --frames` plays
    // (about 193 days at 60 frames a second).
    static constexpr long maxFrame = 1'000'000'000;
    // Far off any screen, yet two positions apart still subtract to a finite number.
    static constexpr float maxCoordinate = 1'000'000;
    // A move in every frame for about three hours.
    static constexpr size_t maxBytes = 16 << 20;

    // On failure, `error` names the line and what is wrong with it.
    static std::optional<TouchScript> Parse(std::string_view text, std::string& error);
    // The script in a regular file of at most maxBytes; on failure `error` names the file, and
    // the line if it is one.
    static std::optional<TouchScript> Read(const std::string& path, std::string& error);
};
