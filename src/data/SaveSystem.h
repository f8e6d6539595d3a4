#pragma once
// Loads the player's progress at start-up, repairs it, and writes it back after every change.
//
// The file is "PlayerData.game" in the private data folder: one PlayerData record in MS-NRBF,
// laid out as the format's reference writer lays it out (the list class named as that platform
// names its generic list of strings), so its own readers and ours read the same file.
// Writes replace the file atomically. A file that exists but does not read as a PlayerData
// record is kept beside it as "PlayerData.game.unreadable.N" (the newest few are kept) and the
// game starts from a new record; when it cannot be kept aside, nothing is saved over it. One
// this user may not open is no damage: it stays as it is, and the game plays without saving. A
// write that fails keeps the previous file. The debug log hears of each unreadable file and
// once of a run of failed saves, until one succeeds again.
#include <cstddef>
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

    // Whether the last Save left the live record's progress out of the file (it failed, or
    // saving is stopped): false again after a Save that succeeds, and after a Load (true from
    // the start when the save could not be opened for lack of permission).
    static bool LastSaveFailed();
    // From now on Save writes nothing and Load moves no unreadable file aside, as the folder is
    // not this process's to write; the first Save it skips says `reason` in the log. Lasts until
    // UseSaveFile.
    static void StopSaving(std::string reason);

    // From now on Load makes a copy of `newPlayerData` the live record instead of reading the
    // file, and Save writes nothing: for tools and tests that must not touch the player's save.
    static void KeepInMemory(::PlayerData newPlayerData);
    // Back to the save file, saving again.
    static void UseSaveFile();
    // As a fresh process starts: no live record, the save file, saving on, nothing unsaved.
    static void Reset();

    static constexpr std::string_view FileName = "PlayerData.game";
    static constexpr std::string_view UnreadableSuffix = ".unreadable";
    // How many unreadable files are kept aside, the newest.
    static constexpr size_t KeptUnreadable = 5;
    // The save's path in the data folder; empty when the folder cannot be had.
    static std::optional<std::string> SavePath(std::string& error);
    // The stream Save writes for a record.
    static std::vector<uint8_t> Encode(const ::PlayerData& data);
    // The record of a stream, repaired as Load repairs it; on failure `error` says why the
    // stream is not a PlayerData record.
    static std::optional<::PlayerData> Decode(std::span<const uint8_t> bytes, std::string& error);

  private:
    static ::PlayerData& ValidPlayerData(::PlayerData& newPlayerData);
    static void Unsaved(const std::string& message);
    static std::optional<::PlayerData> inMemory_;
    // Why saving is stopped, if it is.
    static std::optional<std::string> stopped_;
    // The last Save left progress out of the file; told_: the log has said so.
    static bool failing_;
    static bool told_;
};
