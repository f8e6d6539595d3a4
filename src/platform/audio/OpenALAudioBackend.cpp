#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <variant>
#include <vector>

#include "AudioBackend.h"
#include "AudioClip.h"
#include "internal/VoiceClock.h"
#include "platform/core/Log.h"

namespace {
bool Failed() {
    return alGetError() != AL_NO_ERROR;
}

std::vector<int16_t> Pcm16(const AudioClip& clip) {
    if (const auto* pcm = std::get_if<std::vector<int16_t>>(&clip.samples())) return *pcm;
    const auto& floats = std::get<std::vector<float>>(clip.samples());
    std::vector<int16_t> pcm(floats.size());
    std::transform(floats.begin(), floats.end(), pcm.begin(), [](float s) {
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}
}  // namespace

struct AudioBackend::State {
    // Game time decides what is playing; the sound card only follows it.
    VoiceClock clock;
    // The sound card's sources of voices still playing, and of voices that ended in game time
    // and may still sound their last moments on the card; those go once the card is done.
    std::map<Voice, ALuint> sources;
    std::vector<ALuint> draining;
    // One buffer per clip played, 0 for a clip the card would not take.
    std::unordered_map<const AudioClip*, ALuint> buffers;

    ALuint Buffer(const AudioClip& clip);
    void Reap();
    std::vector<ALuint> AllSources() const;

    // The sound card is shared by every backend of the program: opened for the first, closed
    // with the last. A program that finds none tries no more and plays silently.
    static inline ALCdevice* device = nullptr;
    static inline ALCcontext* context = nullptr;
    static inline bool missing = false;
    static inline bool held = false;
    static inline std::vector<State*> live;

    static void Open();
    static void Close();
};

void AudioBackend::State::Open() {
    if (device || missing) return;
    device = alcOpenDevice(nullptr);
    context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context && alcMakeContextCurrent(context)) return;
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    device = nullptr;
    context = nullptr;
    missing = true;
    Log::Write("audio: no sound device could be opened; the game plays without sound");
}

void AudioBackend::State::Close() {
    if (!device) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    device = nullptr;
    context = nullptr;
}

ALuint AudioBackend::State::Buffer(const AudioClip& clip) {
    auto found = buffers.find(&clip);
    if (found != buffers.end()) return found->second;
    ALuint buffer = 0;
    const std::vector<int16_t> pcm = Pcm16(clip);
    if (!pcm.empty()) {
        alGetError();
        alGenBuffers(1, &buffer);
        if (Failed()) {
            buffer = 0;
        } else {
            alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.sampleRate());
            if (Failed()) {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        }
    }
    buffers.emplace(&clip, buffer);
    return buffer;
}

void AudioBackend::State::Reap() {
    std::erase_if(draining, [](ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) return false;
        alDeleteSources(1, &source);
        return true;
    });
}

std::vector<ALuint> AudioBackend::State::AllSources() const {
    std::vector<ALuint> all = draining;
    for (const auto& [voice, source] : sources) all.push_back(source);
    return all;
}

AudioBackend::AudioBackend() : state_(std::make_unique<State>()) {
    if (State::live.empty()) State::Open();
    State::live.push_back(state_.get());
}

AudioBackend::~AudioBackend() {
    for (ALuint source : state_->AllSources()) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (const auto& [clip, buffer] : state_->buffers) {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
    std::erase(State::live, state_.get());
    if (State::live.empty()) State::Close();
}

AudioBackend::Voice AudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    const Voice voice = state_->clock.Start(clip.length(), loop, gain);
    if (!voice || !State::device) return voice;
    const ALuint buffer = state_->Buffer(clip);
    if (!buffer) return voice;
    state_->Reap();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    // Out of sources the voice still plays in game time, only unheard.
    if (Failed()) return voice;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    // Every sound is heard as if at the listener: the game has no positioned sound.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (!State::held) alSourcePlay(source);
    state_->sources.emplace(voice, source);
    return voice;
}

void AudioBackend::Stop(Voice voice) {
    state_->clock.Erase(voice);
    auto found = state_->sources.find(voice);
    if (found == state_->sources.end()) return;
    alSourceStop(found->second);
    alDeleteSources(1, &found->second);
    state_->sources.erase(found);
}

bool AudioBackend::IsPlaying(Voice voice) const {
    return state_->clock.Find(voice) != nullptr;
}

void AudioBackend::Set(Voice voice, bool loop, float gain) {
    VoiceClock::Playback* p = state_->clock.Find(voice);
    if (!p || (p->loop == loop && p->gain == gain)) return;
    p->loop = loop;
    p->gain = gain;
    auto found = state_->sources.find(voice);
    if (found == state_->sources.end()) return;
    alSourcei(found->second, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(found->second, AL_GAIN, gain);
}

float AudioBackend::Gain(Voice voice) const {
    const VoiceClock::Playback* p = state_->clock.Find(voice);
    return p ? p->gain : 0;
}

void AudioBackend::Advance(float deltaTime) {
    State& state = *state_;
    state.clock.Advance(deltaTime, [&state](Voice voice) {
        auto found = state.sources.find(voice);
        if (found == state.sources.end()) return;
        state.draining.push_back(found->second);
        state.sources.erase(found);
    });
    state.Reap();
}

void AudioBackend::HoldOutput(bool held) {
    State::held = held;
    for (const State* backend : State::live) {
        for (ALuint source : backend->AllSources()) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (held && state == AL_PLAYING) alSourcePause(source);
            // A source made while held has not started yet (initial).
            if (!held && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(source);
        }
    }
}
