/*
 * Builds a new player's record around the first entry of Data::CharacterNames and answers
 * questions of ownership by checking that table as well as the record's own list.
 */
#include "PlayerData.h"

#include <algorithm>

#include "data/Data.h"

PlayerData::PlayerData()
    : currentCharacter(std::string(Data::CharacterNames[0])),
      ownedCharacters(std::vector<std::string>{std::string(Data::CharacterNames[0])}),
      currentLevel(1),
      currentDiamond(0),
      bestScore(0),
      noAds(false),
      audioOn(true) {}

bool PlayerData::Owns(std::string_view name) const {
    const auto& names = Data::CharacterNames;
    // The null test comes first because the list is dereferenced after it; a null list owns
    // nothing.
    return ownedCharacters && std::find(names.begin(), names.end(), name) != names.end() &&
           std::find(ownedCharacters->begin(), ownedCharacters->end(), name) !=
               ownedCharacters->end();
}

int32_t PlayerData::OwnedCharacterCount() const {
    const auto& names = Data::CharacterNames;
    // Walking the table, not the owned list, makes a repeated name count once.
    return static_cast<int32_t>(std::count_if(
        names.begin(), names.end(), [this](std::string_view name) { return Owns(name); }));
}
