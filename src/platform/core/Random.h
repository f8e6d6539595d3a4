#pragma once
// The xorshift128 generator every rule of the game draws from. Its exact sequence is part of
// the game: a seed names one course on every machine, so nothing here may change.
#include <array>
#include <cstdint>

class RandomGenerator {
  public:
    explicit RandomGenerator(uint32_t seed = 0) { InitState(seed); }
    void InitState(uint32_t seed);
    uint32_t Next();
    // min + next % (max - min) when max > min, else min: max is left out.
    int Range(int min, int max);
    // Both ends included.
    float Range(float min, float max);
    // The four words of the state, as a record of a run keeps them.
    std::array<uint32_t, 4> State() const { return {x_, y_, z_, w_}; }
    // Back to a state State() gave, to draw the same sequence again.
    void SetState(const std::array<uint32_t, 4>& state) {
        x_ = state[0];
        y_ = state[1];
        z_ = state[2];
        w_ = state[3];
    }

  private:
    uint32_t x_, y_, z_, w_;
};

// The one generator shared by the game's rules. Purely visual effects own a RandomGenerator.
class Random {
  public:
    static void InitState(uint32_t seed) { Shared().InitState(seed); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static RandomGenerator& Shared();
};
