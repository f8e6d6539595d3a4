#include "data/Settings.h"

#include <nlohmann/json.hpp>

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
    return path && Storage::ReplaceFile(*path, Encode(assists), error);
}

std::vector<uint8_t> Settings::Encode(const Assists& assists) {
    const nlohmann::ordered_json json = {{"steeringHelp", assists.steeringHelp},
                                         {"sensitivity", assists.sensitivity}};
    const std::string text = json.dump() + "\n";
    return {text.begin(), text.end()};
}

std::optional<Assists> Settings::Decode(std::span<const uint8_t> bytes, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a settings object";
        return std::nullopt;
    }
    Assists assists;
    if (const auto help = json.find("steeringHelp"); help != json.end()) {
        if (!help->is_boolean()) {
            error = "steeringHelp is not true or false";
            return std::nullopt;
        }
        assists.steeringHelp = help->get<bool>();
    }
    if (const auto sensitivity = json.find("sensitivity"); sensitivity != json.end()) {
        const float value = sensitivity->is_number() ? sensitivity->get<float>() : 0;
        if (!(value >= Assists::minSensitivity && value <= Assists::maxSensitivity)) {
            error = "sensitivity is not a number from 0.5 to 2";
            return std::nullopt;
        }
        assists.sensitivity = value;
    }
    return assists;
}
