/*
 * Keeps the assists as two lines of text in the data folder. Load and Store find the file through
 * Path and leave its content to Decode and Encode, which touch no file. Decode is all or nothing:
 * one bad line rejects the file, and Load then returns defaults with the reason.
 */
#include "data/Settings.h"

#include <algorithm>
#include <cstdio>

#include "platform/storage/Storage.h"

std::optional<std::string> Settings::Path(std::string& error) {
    std::optional<std::string> folder = Storage::DataFolder(error);
    if (!folder) return std::nullopt;
    return *folder + "/" + std::string(FileName);
}

Assists Settings::Load(std::string& problem) {
    problem.clear();
    std::string error;
    const std::optional<std::string> path = Path(error);
    if (!path) {
        problem = error;
        return {};
    }
    std::vector<uint8_t> bytes;
    switch (Storage::ReadFile(*path, MaxBytes, bytes, error)) {
        case Storage::ReadResult::Missing:
            // A missing file is the normal first start, so the problem text stays empty.
            return {};
        case Storage::ReadResult::Read:
            break;
        case Storage::ReadResult::Denied:
        case Storage::ReadResult::Failed:
            problem = *path + ": " + error;
            return {};
    }
    std::optional<Assists> read = Decode(bytes, error);
    if (!read) {
        problem = *path + ": " + error;
        return {};
    }
    return *read;
}

bool Settings::Store(const Assists& assists, std::string& error) {
    const std::optional<std::string> path = Path(error);
    // Without a path the right side is not evaluated, and the error from Path stands.
    return path && Storage::ReplaceFile(*path, Encode(assists), error);
}

std::vector<uint8_t> Settings::Encode(const Assists& assists) {
    char text[64];
    std::snprintf(text, sizeof text, "steering-help %s\nsensitivity %g\n",
                  assists.steeringHelp ? "on" : "off", assists.sensitivity);
    // The view ends at the terminator, so only the text is stored, not the rest of the buffer.
    const std::string_view written(text);
    return {written.begin(), written.end()};
}

std::optional<Assists> Settings::Decode(std::span<const uint8_t> bytes, std::string& error) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A setting whose line is absent keeps its default from here.
    Assists assists;
    bool help = false;
    bool sensitivity = false;
    size_t line = 0;
    for (size_t start = 0; start < text.size(); ++line) {
        // A last line without a newline ends at the end of the text; start then passes the size
        // and the loop stops.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view words = text.substr(start, end - start);
        start = end + 1;
        const size_t space = words.find(' ');
        const std::string_view key = words.substr(0, space);
        // The value is everything after the first space, so "on" followed by another space is
        // refused.
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
        const auto fail = [&](const char* why) {
            error = "line " + std::to_string(line + 1) + " " + why;
            return std::nullopt;
        };
        // Once a setting has been read its flag closes this branch, so a second line for it falls
        // through to the error, as an empty line does.
        if (key == "steering-help" && !help) {
            if (value != "on" && value != "off")
                return fail("sets steering-help to neither on nor off");
            assists.steeringHelp = value == "on";
            help = true;
        } else if (key == "sensitivity" && !sensitivity) {
            const std::optional<float> read = Assists::ParseSensitivity(value);
            if (!read) return fail("sets a sensitivity that is no number from 0.5 to 2");
            assists.sensitivity = *read;
            sensitivity = true;
        } else {
            return fail("is neither steering-help nor sensitivity, once each");
        }
    }
    // Reached with neither flag set only when the text is empty, since any other line has already
    // failed.
    if (!help && !sensitivity) {
        error = "it holds no setting";
        return std::nullopt;
    }
    return assists;
}
