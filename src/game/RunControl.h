#pragma once
// The run's start, steering by dragging a finger, and the camera that follows the runner.
#include "platform/core/Math.h"

class SceneBindings;

class RunControl {
  public:
    explicit RunControl(const SceneBindings& bindings) : bindings(bindings) {}

    // The first touch on empty screen in the menu: the enemy wakes, the runner runs, the first
    // segment is built and the camera glides to the run view.
    void StartGame();
    // Follows touch 0 as a drag; a touch that begins on empty screen starts the run.
    void TrackTouch();
    // While the runner is controllable, this frame's drag moves its sideways target.
    void Steer() const;
    // The camera follows the runner once the run has begun.
    void FollowRunner() const;
    // Forgets the drag: a new level starts without one.
    void EndDrag();
    // The runner's body in the menu casts no shadow onto itself; the run switches it on.
    static void SwitchBodyShadowOff();

  private:
    const SceneBindings& bindings;
    // Touch 0 one frame back and in this frame, screen pixels; zero when no drag.
    Vector3 previousPosition{0, 0, 0};
    Vector3 currentPosition{0, 0, 0};
};
