/*
 * Holds samples given up front, or a synthesiser that Synthesise runs once, on the first read. The
 * sample count and rate are fixed at construction, so length() never triggers synthesis.
 */
#include "AudioClip.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace {
int CheckedRate(int sampleRate) {
    if (sampleRate <= 0) Log::Fatal("audio clip with sample rate " + std::to_string(sampleRate));
    return sampleRate;
}
}  // namespace

// The count is taken in the initialiser list, before the body moves the vector away and leaves it
// unusable as a source.
AudioClip::AudioClip(std::vector<float> samples, int sampleRate)
    : sampleCount_(samples.size()), sampleRate_(CheckedRate(sampleRate)) {
    samples_ = std::move(samples);
}

AudioClip::AudioClip(std::vector<int16_t> samples, int sampleRate)
    : sampleCount_(samples.size()), sampleRate_(CheckedRate(sampleRate)) {
    samples_ = std::move(samples);
}

AudioClip::AudioClip(size_t sampleCount, int sampleRate, Synthesiser synthesise)
    : synthesiser_(std::move(synthesise)),
      sampleCount_(sampleCount),
      sampleRate_(CheckedRate(sampleRate)) {}

const AudioClip::Samples& AudioClip::samples() const {
    Synthesise();
    return samples_;
}

bool AudioClip::Synthesise() const {
    if (!synthesiser_) return false;
    const Synthesiser synthesise = std::move(synthesiser_);
    // A moved-from std::function may still hold something, so it is emptied explicitly; an empty
    // synthesiser_ is what marks the samples as made.
    synthesiser_ = nullptr;
    std::vector<float> made = synthesise();
    if (made.size() != sampleCount_)
        Log::Fatal("audio clip synthesised " + std::to_string(made.size()) + " samples, not " +
                   std::to_string(sampleCount_));
    samples_ = std::move(made);
    return true;
}

float AudioClip::length() const {
    // Divides in double, so a large count is rounded only once, at the end.
    return static_cast<float>(static_cast<double>(sampleCount_) / sampleRate_);
}
