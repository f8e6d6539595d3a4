#include "PlayerData.h"

#include "data/Data.h"

PlayerData::PlayerData()
    : currentCharacter(std::string(Data::CharacterNames[0])),
      ownedCharacters(std::vector<std::string>{std::string(Data::CharacterNames[0])}),
      currentLevel(1),
      currentDiamond(0),
      bestScore(0),
      noAds(false),
      audioOn(true) {}
