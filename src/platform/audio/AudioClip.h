#pragma once
// A sound, a shared asset registered by path. The content synthesises it: mono samples, as
// floats in -1..1 or as 16-bit integers, at a sample rate. Immutable once made.
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

class AudioClip {
  public:
    using Samples = std::variant<std::vector<float>, std::vector<int16_t>>;

    // A sample rate of zero or less is a programming error and fatal.
    AudioClip(std::vector<float> samples, int sampleRate);
    AudioClip(std::vector<int16_t> samples, int sampleRate);

    const Samples& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    size_t sampleCount() const;
    // Seconds.
    float length() const;

  private:
    Samples samples_;
    int sampleRate_;
};
