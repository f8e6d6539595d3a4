/*
 * Turns the text of a touch script into a list of events stamped with frame numbers, or into a
 * message saying why it cannot. Read loads the file and passes its bytes to Parse, which splits a
 * line into words, checks them in order and appends one event. The first bad line ends the parse,
 * and the events gathered before it are dropped. Nothing is kept from one call to the next.
 */
#include "TouchScript.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "platform/storage/Storage.h"

namespace {
// The whole word must be the number: for "12x" from_chars stops at the x, short of the end, so the
// word is refused. A number too big for long comes back as an error in ec.
bool ParseFrame(const std::string& word, long& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && out >= 0 &&
           out <= TouchScript::maxFrame;
}

bool ParseCoordinate(const std::string& word, float& out) {
    // Decimal digits, sign, point and exponent only: strtof alone would also take hex floats,
    // "nan" and "inf".
    if (word.empty() || word.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return false;
    }
    // std::from_chars for float is missing from Emscripten's library; strtof does the same here.
    // Overflow gives infinity, which the bound refuses.
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // The character filter lets "1-2" through, but strtof stops at the minus, so the end check
    // refuses it.
    return end == word.c_str() + word.size() && std::abs(out) <= TouchScript::maxCoordinate;
}

// The words of a line up to a comment.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Only a '#' that starts a word begins a comment; "5#" stays one word. Extraction skips
    // whitespace, so the carriage return of a Windows line ending disappears too.
    for (std::string word; in >> word && word[0] != '#';) words.push_back(word);
    return words;
}
}  // namespace

std::optional<TouchScript> TouchScript::Parse(std::string_view text, std::string& error) {
    TouchScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count as well, so the number in an error matches the one an
        // editor shows.
        ++lineNumber;
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        TouchScriptEvent e;
        // The size test comes first, as w[1] and w[2] are read from here on.
        if (w.size() < 3 || w[0] != "at")
            return fail("expected 'at FRAME down|move X Y' or 'at FRAME up|hide|show'");
        if (!ParseFrame(w[1], e.frame)) {
            return fail("'" + w[1] + "' is not a frame number from 0 to " +
                        std::to_string(maxFrame));
        }
        // Equal frames pass, so a down and an up may both name frame 5 and keep their order in the
        // text. The list therefore comes out sorted by frame.
        if (e.frame < lastFrame) return fail("frame " + w[1] + " comes before an earlier line's");
        lastFrame = e.frame;
        if (w[2] == "up" || w[2] == "hide" || w[2] == "show") {
            if (w.size() != 3) return fail("'" + w[2] + "' takes no position");
            e.kind = w[2] == "up"     ? TouchScriptEvent::Kind::Up
                     : w[2] == "hide" ? TouchScriptEvent::Kind::Hide
                                      : TouchScriptEvent::Kind::Show;
        } else if (w[2] == "down" || w[2] == "move") {
            if (w.size() != 5) return fail("'" + w[2] + "' takes X and Y");
            if (!ParseCoordinate(w[3], e.position.x) || !ParseCoordinate(w[4], e.position.y)) {
                return fail("position '" + w[3] + " " + w[4] +
                            "' is not two decimal numbers from -" +
                            std::to_string(static_cast<long>(maxCoordinate)) + " to " +
                            std::to_string(static_cast<long>(maxCoordinate)));
            }
            e.kind = w[2] == "down" ? TouchScriptEvent::Kind::Down : TouchScriptEvent::Kind::Move;
        } else {
            return fail("unknown event '" + w[2] + "'");
        }
        script.events.push_back(e);
    }
    // Text without events gives an empty script, which is a success.
    return script;
}

std::optional<TouchScript> TouchScript::Read(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    switch (Storage::ReadFile(path, maxBytes, bytes, why)) {
        case Storage::ReadResult::Missing:
            error = "cannot read the touch script: " + path + " does not exist";
            return std::nullopt;
        case Storage::ReadResult::Denied:
        case Storage::ReadResult::Failed:
            error = "cannot read the touch script: " + why;
            return std::nullopt;
        case Storage::ReadResult::Read:
            break;
    }
    std::optional<TouchScript> script =
        Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    if (!script) error = path + ": " + error;
    return script;
}
