#pragma once
// The player's progress: the one record the save file holds, fields in file order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PlayerData {
  public:
    // Plays "Slime1", owns only "Slime1", level 1, no diamonds, best score 0, audio on.
    PlayerData();

    // Empty (null) only in a record read from a file and not yet repaired; the live record
    // always holds both.
    std::optional<std::string> currentCharacter;
    std::optional<std::vector<std::string>> ownedCharacters;  // in the order acquired
    int32_t currentLevel;
    int64_t currentDiamond;
    int32_t bestScore;
    bool noAds;  // kept as loaded: nothing in the game reads or changes it
    bool audioOn;

    bool operator==(const PlayerData&) const = default;
};
