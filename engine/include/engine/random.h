#pragma once
// Seeded random numbers, identical on every platform for the same seed (xoshiro128**).
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // Uniform integer in [lo, hi); returns lo when the range is empty.
    int range(int lo, int hi);
    // Uniform float in [lo, hi].
    float range(float lo, float hi);
    // Uniform float in [0, 1].
    float value();
    std::uint32_t next();

private:
    std::uint32_t _s[4] = {};
};

}  // namespace engine
