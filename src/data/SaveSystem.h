#pragma once
// Loads the player's progress at start-up, repairs it, and writes it back after every change.
//
// The file is "PlayerData.game" in the private data folder: one PlayerData record in MS-NRBF,
// laid out as the format's reference writer lays it out (the list class named as that platform
// names its generic list of strings), so its own readers and ours read the same file.
// Writes replace the file atomically. A file that exists but does not read as a PlayerData
// record is kept beside it as "PlayerData.game.unreadable" and the game starts from a new
// record; a write that fails keeps the previous file. Each writes one line to the debug log.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerData.h"

class SaveSystem {
  public:
    SaveSystem() = delete;

    // The live record: empty until Load has run, valid from then on.
    static std::unique_ptr<::PlayerData> PlayerData;

    static void Save();
    static void Load();

    // From now on Load makes a copy of `newPlayerData` the live record instead of reading the
    // file, and Save writes nothing: for tools and tests that must not touch the player's save.
    static void KeepInMemory(::PlayerData newPlayerData);
    // Back to the save file.
    static void UseSaveFile();

    static constexpr std::string_view FileName = "PlayerData.game";
    static constexpr std::string_view UnreadableSuffix = ".unreadable";
    // The save's path in the data folder; empty when the folder cannot be had.
    static std::optional<std::string> SavePath(std::string& error);
    // The stream Save writes for a record.
    static std::vector<uint8_t> Encode(const ::PlayerData& data);
    // The record of a stream, repaired as Load repairs it; on failure `error` says why the
    // stream is not a PlayerData record.
    static std::optional<::PlayerData> Decode(std::span<const uint8_t> bytes, std::string& error);

  private:
    static ::PlayerData& ValidPlayerData(::PlayerData& newPlayerData);
    static std::optional<::PlayerData> inMemory_;
};
