#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Command.h"
#include "data/Data.h"
#include "data/SaveSystem.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Storage.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* Fields[] = {"currentCharacter", "ownedCharacters", "currentLevel",
                                  "currentDiamond",   "bestScore",       "noAds",
                                  "audioOn"};

// Bad input that is not a usage mistake: the message alone, then exit status 2.
struct InputError {
    std::string message;
};

Json ToJson(const PlayerData& d) {
    Json j;
    j["currentCharacter"] = d.currentCharacter ? Json(*d.currentCharacter) : Json(nullptr);
    j["ownedCharacters"] = d.ownedCharacters ? Json(*d.ownedCharacters) : Json(nullptr);
    j["currentLevel"] = d.currentLevel;
    j["currentDiamond"] = d.currentDiamond;
    j["bestScore"] = d.bestScore;
    j["noAds"] = d.noAds;
    j["audioOn"] = d.audioOn;
    return j;
}

// Any name is taken, as the game loads any name. One it does not know (a newer version may)
// gets a line in `notes` saying what the game makes of it.
std::string Character(const Json& value, const std::string& where, std::string_view outcome,
                      std::vector<std::string>& notes) {
    if (!value.is_string())
        throw InputError{where + " must be a character name, not " + value.dump()};
    std::string name = value.get<std::string>();
    const auto& known = Data::CharacterNames;
    if (std::find(known.begin(), known.end(), name) == known.end()) {
        notes.push_back(where + " " + value.dump() +
                        " is not a character: " + std::string(outcome));
    }
    return name;
}

template <class T>
T Integer(const Json& value, const char* field) {
    bool fits = false;
    if (value.is_number_integer() && value.is_number_unsigned()) {
        fits = value.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max());
    } else if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        fits = v >= int64_t(std::numeric_limits<T>::min()) &&
               v <= int64_t(std::numeric_limits<T>::max());
    }
    if (!fits) {
        throw InputError{std::string(field) + " must be a whole number from " +
                         std::to_string(std::numeric_limits<T>::min()) + " to " +
                         std::to_string(std::numeric_limits<T>::max()) + ", not " + value.dump()};
    }
    return value.get<T>();
}

bool Flag(const Json& value, const char* field) {
    if (!value.is_boolean())
        throw InputError{std::string(field) + " must be true or false, not " + value.dump()};
    return value.get<bool>();
}

// The record of a JSON object; `notes` gets a line for each name of no character.
PlayerData FromJson(const Json& j, std::vector<std::string>& notes) {
    if (!j.is_object())
        throw InputError{"the input must be one JSON object, not " + std::string(j.type_name())};
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(Fields), std::end(Fields), key) == std::end(Fields)) {
            throw InputError{"unknown field '" + key + "'"};
        }
    }
    for (const char* field : Fields) {
        if (!j.contains(field)) throw InputError{"field '" + std::string(field) + "' is missing"};
    }
    PlayerData d;
    const std::string playsFirst =
        "the game plays " + std::string(Data::CharacterNames[0]) + " instead";
    const Json& character = j["currentCharacter"];
    d.currentCharacter =
        character.is_null()
            ? std::nullopt
            : std::optional(Character(character, "currentCharacter", playsFirst, notes));
    const Json& owned = j["ownedCharacters"];
    if (owned.is_null()) {
        d.ownedCharacters.reset();
    } else if (!owned.is_array()) {
        throw InputError{"ownedCharacters must be a list of names or null, not " + owned.dump()};
    } else {
        d.ownedCharacters.emplace();
        for (size_t i = 0; i < owned.size(); ++i) {
            d.ownedCharacters->push_back(Character(owned[i],
                                                   "ownedCharacters[" + std::to_string(i) + "]",
                                                   "kept, but it counts for nothing", notes));
        }
    }
    d.currentLevel = Integer<int32_t>(j["currentLevel"], "currentLevel");
    d.currentDiamond = Integer<int64_t>(j["currentDiamond"], "currentDiamond");
    d.bestScore = Integer<int32_t>(j["bestScore"], "bestScore");
    d.noAds = Flag(j["noAds"], "noAds");
    d.audioOn = Flag(j["audioOn"], "audioOn");
    return d;
}

// The FILE of the command line, else the save in the data folder, which is made only when the
// command will write there.
std::string SaveFile(const std::optional<std::string>& file, bool makeFolder) {
    if (file) return *file;
    std::string error;
    std::optional<std::string> folder =
        makeFolder ? Storage::DataFolder(error) : Storage::FindDataFolder(error);
    if (!folder) throw InputError{error};
    return *folder + "/" + std::string(SaveSystem::FileName);
}

int Show(Args& args) {
    std::optional<std::string> file = args.Positional();
    args.Finish();
    std::string path = SaveFile(file, false);
    std::vector<uint8_t> bytes;
    std::string error;
    switch (Storage::ReadFile(path, NrbfReader::MaxBytes, bytes, error)) {
        case Storage::ReadResult::Missing:
            throw InputError{"there is no save at " + path};
        case Storage::ReadResult::Denied:
        case Storage::ReadResult::Failed:
            throw InputError{error};
        case Storage::ReadResult::Read:
            break;
    }
    std::optional<PlayerData> data = SaveSystem::Decode(bytes, error);
    if (!data) throw InputError{path + " is not a readable save: " + error};
    std::printf("%s\n", ToJson(*data).dump().c_str());
    return 0;
}

// The parser would keep the last of two values under one key; two values for one field are a
// mistake to point out instead.
Json Parse(const std::string& text) {
    std::vector<std::set<std::string>> keys;  // one set for each object open
    std::optional<std::string> repeated;
    auto watch = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        if (event == Json::parse_event_t::object_end) keys.pop_back();
        if (event == Json::parse_event_t::key &&
            !keys.back().insert(parsed.get<std::string>()).second) {
            if (!repeated) repeated = parsed.get<std::string>();
        }
        return true;
    };
    Json j;
    try {
        j = Json::parse(text, watch);
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag.
        std::string message = e.what();
        throw InputError{"the input is not JSON: " + message.substr(message.find("] ") + 2)};
    }
    if (repeated) throw InputError{"the key '" + *repeated + "' is given more than once"};
    return j;
}

int Write(Args& args) {
    std::optional<std::string> file = args.Positional();
    args.Finish();
    if (file) CheckOutput(*file);
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    std::vector<std::string> notes;
    std::vector<uint8_t> bytes = SaveSystem::Encode(FromJson(Parse(text), notes));
    std::string error;
    // A file the game cannot read it would set aside at the next start, progress and all.
    if (!SaveSystem::Decode(bytes, error)) {
        throw InputError{"the game could not load this record: " + error};
    }
    for (const std::string& note : notes) {
        std::fprintf(stderr, "lanechase save: warning: %s\n", note.c_str());
    }
    const std::string path = SaveFile(file, true);
    CheckOutput(path);
    // Writers of a moment share the folder; a game holds it alone, and would save over this.
    FolderLock lock;
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    switch (lock.Take(folder, FolderLock::Mode::Shared, error)) {
        case FolderLock::Result::Held:
            break;
        case FolderLock::Result::Busy:
            std::fprintf(stderr, "lanechase save: nothing written: a game is playing on %s\n",
                         folder.c_str());
            return 1;
        case FolderLock::Result::Failed:
            std::fprintf(stderr, "lanechase save: nothing written: %s\n", error.c_str());
            return 1;
    }
    // A save this user may not read may hold progress of its own: it is not replaced.
    std::vector<uint8_t> present;
    if (Storage::ReadFile(path, NrbfReader::MaxBytes, present, error) ==
        Storage::ReadResult::Denied) {
        std::fprintf(stderr, "lanechase save: nothing written: %s\n", error.c_str());
        return 1;
    }
    if (!Storage::ReplaceFile(path, bytes, error)) {
        std::fprintf(stderr, "lanechase save: nothing written: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Save(Args& args) {
    std::optional<std::string> verb = args.Positional();
    try {
        if (verb == "show") return Show(args);
        if (verb == "write") return Write(args);
    } catch (const InputError& e) {
        std::fprintf(stderr, "lanechase save: %s\n", e.message.c_str());
        return 2;
    }
    // Without an action, --help alone asks for the usage; other options are named as unknown.
    if (!verb) args.Finish();
    throw UsageError{verb ? "unknown action '" + *verb + "' (show or write)" : "say show or write"};
}

}  // namespace

extern const Command SaveCommand{
    "save", "save show [FILE] | save write [FILE]",
    "print the save as JSON, as the game loads it; or write one from a JSON object on stdin", Save};
