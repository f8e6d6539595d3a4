#pragma once
// How a host with a window runs the real time since its last drawn frame: as equal steps of at
// most `longestStep`, each a whole frame of the game (input, then Scene::Step), before drawing
// once. A screen that draws slowly (a weak phone, a software renderer) so still plays the game
// at 30 steps a second or more, as it plays at 60: the rules and the physics are only sure of
// short steps. A long frame (a stall, a busy machine) is caught up in full, so the game's clock
// keeps to real time while frames come at all; only past `longestCatchUp` (a machine that slept)
// is the rest let go.
#include <functional>

class Scene;

struct FrameSteps {
    static constexpr float longestStep = 1.0f / 30.0f;
    static constexpr float longestCatchUp = 5.0f;

    int count = 1;
    float step = 0;

    // A negative or not-a-number time counts as none: one step of 0.
    static FrameSteps For(float realDelta);

    // Runs the steps, each a frame of the game: the input source (if set) with the frame's
    // number, Input::BeginFrame, the scene's Step; `frame` counts them.
    void Run(Scene& scene, const std::function<void(long frame)>& input, long& frame) const;
};
