#pragma once
// The game's state as a value: which screen is on, whether the game is on show, the run's score,
// the diamonds the interface shows, the win's count-up, the drag that steers, the assists
// chosen, the chaser's danger and the player's wish for less motion. The session owns it (through
// its scene's `GameContext`); the controller's parts change it, everything else reads it.
#include <cstdint>

#include "data/Assists.h"
#include "platform/core/Math.h"

// The screen on show. Run covers the whole run, the catch and the 1.5 s before a result screen;
// Paused stands over a run that waits for Resume.
enum class GameScreen { Tutorial, Menu, Run, Won, Lost, Shop, Settings, Paused };

struct GameState {
    GameScreen screen = GameScreen::Menu;
    // The host last said the game is on screen; it is until told otherwise.
    bool shown = true;
    // The run score.
    int32_t score = 0;
    // The diamonds held, as the interface shows them.
    int64_t diamondsShown = 0;
    // The win's count-up: the factor of the label at the runner in tenths (0 before a win),
    // the score it climbs to and its seconds left.
    struct CountUp {
        int32_t factor = 0;
        int32_t target = 0;
        float timeLeft = 0;
    } countUp;
    // Touch 0 one frame back and in this frame, screen pixels; both zero when no drag.
    struct Drag {
        Vector3 previous{0, 0, 0};
        Vector3 current{0, 0, 0};
        // Seconds since the drag last moved the runner's target, for steering help.
        float still = 0;
    } drag;
    // The assists the player chose (or a command gave); off, the rules' own steering.
    Assists assists;
    // What the run shows of the chaser: how near it is, from 0 (keeping its distance or further)
    // to 1 (close enough to catch), the hits the runner took in this run and the seconds left of
    // the last hit's flash.
    struct Danger {
        float closeness = 0;
        int32_t hits = 0;
        float flashLeft = 0;
        // The runner was slowed in the last frame: a hit is a slow-down starting.
        bool slowed = false;
    } danger;
    // The player asked for less motion (the page's prefers-reduced-motion, the desktop's
    // option): no hit flashes.
    bool reducedMotion = false;
};
