#pragma once
// The ears of the scene. Its volume scales every source; 0 mutes the game (the audio switch).
class AudioListener {
  public:
    // 0..1; values outside are clamped when mixed.
    static inline float volume = 1;
};
