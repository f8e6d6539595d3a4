#include "AudioClip.h"

#include <string>

#include "platform/core/Log.h"

namespace {
int CheckedRate(int sampleRate) {
    if (sampleRate <= 0) Log::Fatal("audio clip with sample rate " + std::to_string(sampleRate));
    return sampleRate;
}
}  // namespace

AudioClip::AudioClip(std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(CheckedRate(sampleRate)) {}

AudioClip::AudioClip(std::vector<int16_t> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(CheckedRate(sampleRate)) {}

size_t AudioClip::sampleCount() const {
    return std::visit([](const auto& s) { return s.size(); }, samples_);
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(sampleCount()) / sampleRate_);
}
