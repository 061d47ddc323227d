#pragma once
// One seedable random generator for the whole game, so a run with a seed repeats exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 12345) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    /// Uniform in [0, 1].
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }
    /// Uniform float in [lo, hi] (either order).
    float range(float lo, float hi) {
        if (hi < lo) std::swap(lo, hi);
        if (lo == hi) return lo;
        return std::uniform_real_distribution<float>(lo, hi)(gen_);
    }
    /// Uniform int in [lo, hi), or lo when the range is empty.
    int rangeInt(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
    }
    std::mt19937_64& engine() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
