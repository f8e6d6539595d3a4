#pragma once
// A sound, a shared asset registered by path. The content synthesises it: mono samples, as
// floats in -1..1 or as 16-bit integers, at a sample rate, given when the clip is made or made
// by a synthesiser the first time they are read (a clip's length is known before, so a sound
// the game only times costs nothing). Immutable once made.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

class AudioClip {
  public:
    using Samples = std::variant<std::vector<float>, std::vector<int16_t>>;
    using Synthesiser = std::function<std::vector<float>()>;

    // A sample rate of zero or less is a programming error and fatal.
    AudioClip(std::vector<float> samples, int sampleRate);
    AudioClip(std::vector<int16_t> samples, int sampleRate);
    // `synthesise` makes exactly `sampleCount` samples; any other number is fatal.
    AudioClip(size_t sampleCount, int sampleRate, Synthesiser synthesise);

    // Synthesises them first if that has not been done yet.
    const Samples& samples() const;
    int sampleRate() const { return sampleRate_; }
    size_t sampleCount() const { return sampleCount_; }
    // Seconds.
    float length() const;

    // Runs the synthesiser if it has not run yet; true when it did.
    bool Synthesise() const;
    bool synthesised() const { return !synthesiser_; }

  private:
    mutable Samples samples_;
    mutable Synthesiser synthesiser_;
    size_t sampleCount_;
    int sampleRate_;
};
