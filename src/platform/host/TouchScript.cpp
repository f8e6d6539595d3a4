#include "TouchScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {
bool ParseNumber(const std::string& word, long& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}
bool ParseNumber(const std::string& word, float& out) {
    // std::from_chars for float is missing from Emscripten's library; strtof does the same here.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end == word.c_str() + word.size();
}
}  // namespace

std::optional<TouchScript> TouchScript::Parse(std::string_view text, std::string& error) {
    TouchScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        TouchScriptEvent e;
        if (w.size() < 3 || w[0] != "at")
            return fail("expected 'at FRAME down|move X Y' or 'at FRAME up'");
        if (!ParseNumber(w[1], e.frame) || e.frame < 0)
            return fail("'" + w[1] + "' is not a frame number");
        if (e.frame < lastFrame) return fail("frame " + w[1] + " comes before an earlier line's");
        lastFrame = e.frame;
        if (w[2] == "up" || w[2] == "hide" || w[2] == "show") {
            if (w.size() != 3) return fail("'" + w[2] + "' takes no position");
            e.kind = w[2] == "up"     ? TouchScriptEvent::Kind::Up
                     : w[2] == "hide" ? TouchScriptEvent::Kind::Hide
                                      : TouchScriptEvent::Kind::Show;
        } else if (w[2] == "down" || w[2] == "move") {
            if (w.size() != 5) return fail("'" + w[2] + "' takes X and Y");
            if (!ParseNumber(w[3], e.position.x) || !ParseNumber(w[4], e.position.y)) {
                return fail("position '" + w[3] + " " + w[4] + "' is not two numbers");
            }
            e.kind = w[2] == "down" ? TouchScriptEvent::Kind::Down : TouchScriptEvent::Kind::Move;
        } else {
            return fail("unknown event '" + w[2] + "'");
        }
        script.events.push_back(e);
    }
    return script;
}

std::optional<TouchScript> TouchScript::Read(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the touch script '" + path + "'";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<TouchScript> script = Parse(text.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}
