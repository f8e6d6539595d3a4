#pragma once
// The ears of the scene. Its volume scales every source; 0 mutes the game (the audio switch).
#include "platform/core/EngineContext.h"

class AudioListener {
  public:
    // 0..1; values outside are clamped when mixed.
    static inline float& volume = Engine::Context().listenerVolume;
};
