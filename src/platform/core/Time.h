#pragma once
// Frame time as the game sees it. Written by Scene::Step, read everywhere.
struct Time {
    // A long stall (a breakpoint, a hidden tab) never becomes one huge step.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static inline float deltaTime = 0;          // scaled, clamped frame time
    static inline float unscaledDeltaTime = 0;  // real frame time as the host measured it
    static inline float time = 0;               // scaled time since the scene started
    static inline float realtimeSinceStartup = 0;
    static inline float timeScale = 1;
    static inline long frameCount = 0;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = realtimeSinceStartup = 0;
        timeScale = 1;
        frameCount = 0;
    }
};
