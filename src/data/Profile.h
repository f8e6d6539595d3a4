#pragma once
// The player's record and where it is kept: the save file of the data folder (SaveSystem's
// format), or a record in memory that nothing reads or writes. The game session owns one and
// loads it as the game starts up; the game changes it only through the verbs below, each of which
// writes at once where the rules write (an unlock and a raise are written by the payout or the
// pick that follows them). See SaveSystem for the file and what happens to one that does not read.
#include <cstdint>
#include <optional>
#include <string>

#include "data/PlayerData.h"

class Profile {
  public:
    // From now on Load makes a copy of `record` the live record instead of reading the file,
    // and nothing is written: for tools and tests that must not touch the player's save.
    void KeepInMemory(PlayerData record);
    // From now on Save writes nothing and Load moves no unreadable file aside, as the folder is
    // not this process's to write; the first write it skips says `reason` in the log.
    void StopSaving(std::string reason);

    // Reads the record (or takes the one in memory), repaired; an unreadable file is kept aside.
    void Load();
    bool loaded() const { return record_.has_value(); }
    // The live record; valid once loaded.
    const PlayerData& record() const { return *record_; }

    // Writes the record as it stands (the rules write again after a payout).
    void Save();
    // Whether the last write left the record's progress out of the file (it failed, or saving
    // is stopped): false again after one that succeeds, and after a Load (true from the start
    // when the save could not be opened for lack of permission).
    bool LastSaveFailed() const { return failing_; }

    // Adds `diamonds` (spends, when below 0) to those held, within 0 and the 64-bit maximum.
    void Pay(int64_t diamonds);
    // Owns `character` from now on.
    void Unlock(const std::string& character);
    void SelectCharacter(const std::string& character);
    void SetAudio(bool on);
    // One level up; the greatest level stays the greatest.
    void RaiseLevel();
    // Keeps `score` as the best score if it is higher.
    void KeepBestScore(int32_t score);

  private:
    void Unsaved(const std::string& message);

    std::optional<PlayerData> record_;
    std::optional<PlayerData> inMemory_;
    // Why saving is stopped, if it is.
    std::optional<std::string> stopped_;
    // The last write left progress out of the file; told_: the log has said so.
    bool failing_ = false;
    bool told_ = false;
};
