#include <charconv>

#include "Command.h"

bool Args::Flag(std::string_view name) {
    for (auto it = words_.begin(); it != words_.end(); ++it) {
        if (*it == name) {
            words_.erase(it);
            return true;
        }
    }
    return false;
}

std::optional<std::string> Args::Value(std::string_view name) {
    for (auto it = words_.begin(); it != words_.end(); ++it) {
        if (*it != name) continue;
        if (it + 1 == words_.end()) throw UsageError{std::string(name) + " needs a value"};
        std::string value = *(it + 1);
        words_.erase(it, it + 2);
        return value;
    }
    return std::nullopt;
}

std::optional<int64_t> Args::ParseInteger(std::string_view text, int64_t min, int64_t max) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    return Integer("--seed", 0, maxSeed);
}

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
    if (words_.empty()) return;
    const std::string& w = words_.front();
    throw UsageError{(w.starts_with("-") ? "unknown option '" : "unexpected argument '") + w + "'"};
}
