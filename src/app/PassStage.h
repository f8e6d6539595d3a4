#pragma once
// The still `lanechase screenshot --pass SHAPE:edge|graze` draws: the runner in the given shape
// inside a passage of its own course rows, seen from just behind, at the edge of a clean pass
// (the widest offset at which its capsule keeps clear of every block) or grazing a block (a
// fiftieth of a unit past that edge). The blocks never break here: the still shows the touch.
#include <string>

class HeadlessHost;
class Scene;

struct PassStage {
    int transformId;
    bool graze;

    // "Normal:edge", "Winged:graze"...; throws UsageError on anything else.
    static PassStage Parse(const std::string& text);
    // Puts the passage and the runner in the game's scene, runs `frames` frames (at least enough
    // for the body to see the blocks) and places the camera and hides the screens for the shot.
    void Stage(HeadlessHost& host, Scene& scene, long frames) const;
};
