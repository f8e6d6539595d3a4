#pragma once
// A runner for the content's tests that sees the whole course. Before each frame, while the
// player has control, it sets the runner's sideways target to the way through the next row that
// the runner's shape fits, takes the half of each gate whose shape the segment behind it is laid
// out for, and makes for the bar of each swing row. It reads the placed pieces and the segments'
// layouts, which no person could, so what befalls it is the content's doing, not its own.
#include <vector>

#include "platform/core/Math.h"

class GameContext;

class CoursePilot {
  public:
    explicit CoursePilot(const GameContext& game) : game_(game) {}

    // Sets the runner's target for this frame; call it before the frame runs.
    void Steer();
    // Counts the hits taken so far; call it after each frame.
    void Watch();

    // Frames in which a slow-down began.
    int hits() const { return hits_; }

  private:
    const GameContext& game_;

    struct Cell {
        float x;
        int level;
    };
    struct Row {
        float z = 0;
        std::vector<Cell> cells;
        std::vector<Vector3> pickups;
        // The swing bar's x and side, when the row has one.
        bool swing = false;
        bool swingIsLeft = false;
        float swingX = 0;
    };

    // The rows of the level's course in course order, as their pieces stand now.
    std::vector<Row> Rows() const;
    // The x through `row` for a body spanning `radius` to either side and `bottom` to `top` in
    // height: the open place nearest to `fromX`, one with a pickup before any other; `fromX`
    // when nothing is open.
    static float WayThrough(const Row& row, float fromX, float radius, float bottom, float top);

    int hits_ = 0;
    bool slowed_ = false;
};
