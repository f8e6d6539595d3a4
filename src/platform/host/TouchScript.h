#pragma once
// A scripted finger for the headless host, one event a line:
//   at FRAME down X Y     touch 0 goes down at pixel (X, Y)
//   at FRAME move X Y     touch 0 moves to (X, Y)
//   at FRAME up           touch 0 lifts
//   at FRAME hide         the game goes to the background (a hidden tab, a locked phone)
//   at FRAME show         and comes back
// Frames count from 0, the host's first frame; an event takes effect in the frame it names.
// Blank lines and lines starting with '#' are skipped; frames must not go backwards.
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

    // On failure, `error` names the line and what is wrong with it.
    static std::optional<TouchScript> Parse(std::string_view text, std::string& error);
    // The script in a file; on failure `error` names the file, and the line if it is one.
    static std::optional<TouchScript> Read(const std::string& path, std::string& error);
};
