/*
 * Turns a command's words into typed options by removing each one from words_ as it is asked for,
 * so whatever is left when Finish runs is something the command did not take. Value rests on
 * Values, and Integer, Seed, Quality and Assist rest on Value, so repeats and absent values are
 * caught in one place. An option that was not given comes back as nullopt, while a malformed one
 * is thrown as UsageError. Finish has to come after the other calls.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "Command.h"
#include "platform/render/QualityLadder.h"
#include "platform/storage/Storage.h"

void CheckOutput(const std::string& path) {
    std::string error;
    if (!Storage::OutputTarget(path, error))
        throw OutputError{"cannot write " + path + ": " + error};
}

// Relies on words_ being declared before help_: members are built in that order, and Flag searches
// and shortens words_. Taking --help out first lets it stand even between an option and its value.
Args::Args(std::vector<std::string> words) : words_(std::move(words)), help_(Flag("--help")) {}

bool Args::Flag(std::string_view name) {
    // std::erase removes every match and returns how many there were, so a repeat is noticed here
    // and not left for Finish.
    const size_t given = std::erase(words_, name);
    if (given > 1) throw UsageError{std::string(name) + " is given twice"};
    return given == 1;
}

std::optional<std::string> Args::Value(std::string_view name) {
    std::vector<std::string> values = Values(name);
    if (values.size() > 1) throw UsageError{std::string(name) + " is given twice"};
    if (values.empty()) return std::nullopt;
    return values.front();
}

std::vector<std::string> Args::Values(std::string_view name) {
    std::vector<std::string> values;
    for (auto it = std::find(words_.begin(), words_.end(), name); it != words_.end();
         it = std::find(it, words_.end(), name)) {
        const std::string needs = std::string(name) + " needs a value";
        if (it + 1 == words_.end()) throw UsageError{needs};
        const std::string& value = *(it + 1);
        if (value.empty()) throw UsageError{needs + ", not an empty word"};
        // A forgotten value would otherwise swallow the next option.
        if (value.starts_with("--")) throw UsageError{needs + ", not '" + value + "'"};
        // Copied before the erase, since `value` refers to a word inside words_ that the erase
        // overwrites or destroys.
        values.push_back(value);
        it = words_.erase(it, it + 2);
    }
    return values;
}

std::optional<int64_t> Args::ParseInteger(std::string_view text, int64_t min, int64_t max) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so "12x" parses as
    // 12 but fails the end check. Empty text, a leading "+" or space, and overflow are reported
    // through ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> Args::Integer(std::string_view name, int64_t min, int64_t max) {
    std::optional<std::string> text = Value(name);
    if (!text) return std::nullopt;
    std::optional<int64_t> value = ParseInteger(*text, min, max);
    if (!value) {
        throw UsageError{std::string(name) + " takes a whole number from " + std::to_string(min) +
                         " to " + std::to_string(max) + ", not '" + *text + "'"};
    }
    return value;
}

std::optional<uint32_t> Args::Seed() {
    // The upper bound is the largest uint32_t, so narrowing from int64_t loses nothing.
    return Integer("--seed", 0, maxSeed);
}

std::optional<int> Args::Quality() {
    return Integer("--quality", 0, QualityLadder::top);
}

std::optional<Assists> Args::Assist() {
    const std::optional<std::string> text = Value("--assist");
    if (!text) return std::nullopt;
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", Assists::minSensitivity,
                  Assists::maxSensitivity);
    const std::string what = std::string("--assist takes off, or help and sensitivity=X (X from ") +
                             range + ") separated by commas";
    // Accepted as the whole text only: in "off,help" the item "off" reaches the key check below
    // and is refused.
    if (*text == "off") return Assists{};
    Assists assists;
    bool help = false;
    bool sensitivity = false;
    size_t start = 0;
    // The <= lets a trailing comma show up as an empty item: "help," has size 5, start becomes 5
    // after "help", and the empty item is refused. Plain "help" has size 4, start becomes 5, and
    // the loop ends.
    while (start <= text->size()) {
        const size_t comma = std::min(text->find(',', start), text->size());
        const std::string_view item = std::string_view(*text).substr(start, comma - start);
        start = comma + 1;
        if (item == "help") {
            if (help) throw UsageError{"--assist names help twice"};
            help = assists.steeringHelp = true;
            continue;
        }
        constexpr std::string_view key = "sensitivity=";
        if (!item.starts_with(key)) throw UsageError{what + ", not '" + std::string(item) + "'"};
        if (sensitivity) throw UsageError{"--assist names sensitivity twice"};
        const std::string_view number = item.substr(key.size());
        const std::optional<float> value = Assists::ParseSensitivity(number);
        if (!value) {
            throw UsageError{"--assist takes a sensitivity from " + std::string(range) + ", not '" +
                             std::string(number) + "'"};
        }
        sensitivity = true;
        assists.sensitivity = *value;
    }
    return assists;
}

// Call this after the options are taken. With "--seed 5 name" still whole, it would skip "--seed"
// and return "5".
std::optional<std::string> Args::Positional() {
    for (auto it = words_.begin(); it != words_.end(); ++it) {
        if (it->starts_with("--")) continue;
        std::string value = *it;
        words_.erase(it);
        return value;
    }
    return std::nullopt;
}

void Args::Finish() const {
    if (!words_.empty()) {
        const std::string& w = words_.front();
        throw UsageError{(w.starts_with("-") ? "unknown option '" : "unexpected argument '") + w +
                         "'"};
    }
    if (help_) throw HelpRequest{};
}
