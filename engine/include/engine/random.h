#pragma once
// Seeded random numbers, identical on every platform for the same seed (xoshiro128**).
#include <cstdint>

namespace engine {

// The world's random streams. Each draws its own sequence from the session's seed, so that draws on
// one never move another: what the street is made of comes from `gameplay`, what only shows or sounds
// (an animation's pick, an effect, a sound's variant) from `cosmetic`, so that a jump's animation
// leaves the street it is ridden on as it was. A new stream is a new name before `count`; the
// streams before it keep their sequences.
enum class RandomStream { gameplay, cosmetic, count };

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
