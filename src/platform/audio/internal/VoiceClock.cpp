/*
 * Keeps a map from voice number to playback state, where being in the map is what counts as
 * playing.
 */
#include "VoiceClock.h"

#include <cmath>

AudioBackend::Voice VoiceClock::Start(float length, bool loop, float gain) {
    // A looping clip of no length plays until stopped.
    if (length <= 0 && !loop) return 0;
    // Numbers count up from 1 and an erased one is not handed out again, which leaves 0 free to
    // mean no voice.
    AudioBackend::Voice voice = next_++;
    voices_.emplace(voice, Playback{length, 0, loop, gain});
    return voice;
}

VoiceClock::Playback* VoiceClock::Find(AudioBackend::Voice voice) {
    auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

const VoiceClock::Playback* VoiceClock::Find(AudioBackend::Voice voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

void VoiceClock::Erase(AudioBackend::Voice voice) {
    voices_.erase(voice);
}

void VoiceClock::Advance(float deltaTime, const std::function<void(AudioBackend::Voice)>& ended) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playback& p = it->second;
        p.position += deltaTime;
        if (p.position < p.length) {
            ++it;
        } else if (p.loop) {
            // Keeps the overshoot: with length 2, position 2.4 wraps to 0.4. A zero length is left
            // out because fmod by zero gives NaN.
            if (p.length > 0) p.position = std::fmod(p.position, p.length);
            ++it;
        } else {
            AudioBackend::Voice voice = it->first;
            // Erased before the callback, so looking the voice up from there finds nothing.
            it = voices_.erase(it);
            if (ended) ended(voice);
        }
    }
}
