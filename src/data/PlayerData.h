#pragma once
// The player's progress: the one record the save file holds, fields in file order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

    // Whether `name` is a character of the game and the owned list holds it.
    bool Owns(std::string_view name) const;
    // The characters of the game the owned list holds, each counted once. Names of no character
    // (a newer version may know them) and repeated names stay in the list as loaded, but count
    // for nothing: the unlock price and whether anything is left to unlock follow this count.
    int32_t OwnedCharacterCount() const;

    bool operator==(const PlayerData&) const = default;
};
