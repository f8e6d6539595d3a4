#pragma once
// The game's real scene and content in the headless host, started from a save kept in memory
// at a given level and with a given seed; touches come from scripts written by the tests or
// from the autopilot.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/Math.h"
#include "support/FreshGame.h"

class GameObject;

class Scenario : public FreshGame {
  protected:
    // Touches from now on: the script's frames count from the next frame to run.
    void Script(std::string_view text);
    // Runs until some level has ended on its win or lose screen.
    bool RunToResult(long maxFrames);
    // An object below "PlayerInterface", active or not.
    GameObject& Interface(std::string_view path) const;
    // A copy of a course template placed under the level's container at `position`.
    GameObject& Place(std::string_view path, Vector3 position) const;

    bool WinShown() const;
    bool LoseShown() const;
};

// An empty point of the screen in the menu, away from its buttons.
inline const Vector2 EmptyScreen(540, 700);
