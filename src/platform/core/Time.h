#pragma once
// Frame time as the game sees it. Written by Scene::Step, read everywhere.
#include "EngineContext.h"

struct Time {
    // A long stall (a breakpoint, a hidden tab) never becomes one huge step.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // scaled, clamped frame time
    static inline float& deltaTime = Engine::Context().time.deltaTime;
    // real frame time as the host measured it
    static inline float& unscaledDeltaTime = Engine::Context().time.unscaledDeltaTime;
    // scaled time since the scene started
    static inline float& time = Engine::Context().time.time;
    static inline float& realtimeSinceStartup = Engine::Context().time.realtimeSinceStartup;
    static inline float& timeScale = Engine::Context().time.timeScale;
    static inline long& frameCount = Engine::Context().time.frameCount;

    // A new scene's clock.
    static void Reset() { Engine::Context().time = {}; }
};
