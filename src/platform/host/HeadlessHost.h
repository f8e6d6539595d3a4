#pragma once
// Runs a scene without a window: a fixed real frame time (1/60 s unless told otherwise) and
// touches from a script or from an input source called before every frame. With the same seed
// and the same touches a run is exactly repeatable.
#include <functional>

#include "TouchScript.h"

class Scene;

class HeadlessHost {
  public:
    explicit HeadlessHost(Scene& scene, float frameTime = 1.0f / 60.0f);

    void SetScript(TouchScript script);
    // Called with the frame number before each frame's input is read; it may call Input::Down...
    void SetInputSource(std::function<void(long frame)> source);
    // The real time of the frames from the next on; an input source may set each frame's (a
    // replay of a window's frames does).
    void SetFrameTime(float frameTime) { frameTime_ = frameTime; }
    // Told when the game goes to the background (false) and comes back (true).
    void SetVisibilityListener(std::function<void(bool shown)> listener);

    void RunFrame();
    void Run(long frames);
    // Runs until `done` holds after a frame or `maxFrames` have run; tells whether it held.
    bool RunUntil(const std::function<bool()>& done, long maxFrames);

    // The number of the next frame to run (frames count from 0).
    long frame() const { return frame_; }

  private:
    Scene& scene_;
    float frameTime_;
    long frame_ = 0;
    TouchScript script_;
    size_t nextEvent_ = 0;
    std::function<void(long)> source_;
    std::function<void(bool)> visibility_;
};
