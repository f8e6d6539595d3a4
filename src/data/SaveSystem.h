#pragma once
// The player's save file: its name, its format and its repair (the live record and its writes
// are the session's Profile).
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
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerData.h"

class SaveSystem {
  public:
    SaveSystem() = delete;

    static constexpr std::string_view FileName = "PlayerData.game";
    static constexpr std::string_view UnreadableSuffix = ".unreadable";
    // How many unreadable files are kept aside, the newest.
    static constexpr size_t KeptUnreadable = 5;
    // The save's path in the data folder; empty when the folder cannot be had.
    static std::optional<std::string> SavePath(std::string& error);
    // The stream a save holds for a record.
    static std::vector<uint8_t> Encode(const PlayerData& data);
    // The record of a stream, repaired as loading repairs it; on failure `error` says why the
    // stream is not a PlayerData record.
    static std::optional<PlayerData> Decode(std::span<const uint8_t> bytes, std::string& error);

  private:
    static PlayerData& ValidPlayerData(PlayerData& newPlayerData);
};
