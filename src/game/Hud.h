#pragma once
// What the run shows and sounds of itself: the score, the label and sound of a diamond taken,
// the sound of a piece broken, the runner's marker on the progress bar and its portrait, and the
// chaser's danger: a red edge that grows as it nears and a flash at each hit.
#include <cstdint>

#include "platform/core/Math.h"

class SceneBindings;

class Hud {
  public:
    explicit Hud(const SceneBindings& bindings) : bindings(bindings) {}

    // Adds to the run score and keeps the best score (saved at once).
    void UpdateScore(int32_t newAdd);
    // A diamond worth `value` taken at `position`: its score, its label floating up from it, and
    // the sound of a special one.
    void ShowDiamond(int32_t value, const Vector3& position);
    // The breaking sound of a piece hit by the body on `layer`, unless it plays already.
    void PlayBreaking(int layer) const;
    // The runner's place on the progress bar: the course, then the end stretch.
    void MoveProgressMarker() const;
    // Where on the progress bar a marker of a runner at `z` stands, on the course or past its
    // turn on the end stretch.
    float ProgressX(float z, bool onEndStretch) const;
    // Works out the chaser's closeness and the hits taken into the state, and shows them.
    void ShowDanger() const;
    // The progress bar's portrait of the character in play.
    void ShowPlayerImage() const;
    // The portrait in the colour of the shape `transformId`.
    void TintPortrait(int32_t transformId) const;

  private:
    const SceneBindings& bindings;
};
