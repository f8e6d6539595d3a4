#pragma once
// The real game at the menu of a level, on half the reference screen (a canvas scale of 0.5
// tells pixels from canvas units), playing on a save file of the test's own; shared by the game,
// runner and course-object tests.
#include <cstdint>

#include "data/PlayerData.h"
#include "support/FreshGame.h"

class GameSceneTest : public FreshGame {
  protected:
    GameSceneTest() {
        screenWidth = 540;
        screenHeight = 960;
    }

    // Writes `record` as the save, builds the scene and runs its first frame (the start-up).
    void StartScene(const PlayerData& record = PlayerData(), uint32_t seed = 0) {
        StartOnDisk(record, seed);
    }
    void Frame() { host->RunFrame(); }
};
