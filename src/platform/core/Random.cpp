/*
 * Steps the four-word state and maps its output to ranges, with one word spent on each Range call.
 */
#include "Random.h"

#include "EngineContext.h"

void RandomGenerator::InitState(uint32_t seed) {
    x_ = seed;
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
}

uint32_t RandomGenerator::Next() {
    uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int RandomGenerator::Range(int min, int max) {
    // Drawn before the check, so an empty range still moves the sequence on.
    uint32_t n = Next();
    if (max <= min) return min;
    // The span may exceed INT_MAX, so it is formed unsigned.
    uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    // With min -2 and max 3 the span is 5, so n = 13 gives -2 + 3 = 1.
    return static_cast<int>(static_cast<uint32_t>(min) + n % span);
}

float RandomGenerator::Range(float min, float max) {
    uint32_t n = Next();
    // The low 23 bits divided by their largest value reach both 0 and 1.
    float u = static_cast<float>(n & 0x7FFFFFu) / 8388607.0f;
    return min + (max - min) * u;
}

RandomGenerator& Random::Shared() {
    return Engine::Context().random;
}
