#pragma once
// The run's start, steering by dragging a finger, and the camera that follows the runner.
class SceneBindings;

class RunControl {
  public:
    explicit RunControl(const SceneBindings& bindings) : bindings(bindings) {}

    // The first touch on empty screen in the menu: the enemy wakes, the runner runs, the first
    // segment is built and the camera glides to the run view.
    void StartGame();
    // Follows touch 0 as the state's drag; a touch that begins on empty screen starts the run.
    void TrackTouch();
    // While the runner is controllable, this frame's drag moves its sideways target.
    void Steer() const;
    // The camera follows the runner once the run has begun.
    void FollowRunner() const;
    // Forgets the drag: a new level starts without one.
    void EndDrag() const;
    // The runner's body in the menu casts no shadow onto itself; the run switches it on.
    void SwitchBodyShadowOff() const;

  private:
    const SceneBindings& bindings;
};
