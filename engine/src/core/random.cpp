/*
 * Expands a 64-bit seed into four 32-bit words of state and draws a repeatable sequence from them.
 * The int and float draws go through next(), which advances that shared state, so the order of
 * calls decides what later ones give.
 */
#include "engine/random.h"

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = splitmix64(x), b = splitmix64(x);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::next() {
    const std::uint32_t result = rotl(_s[1] * 5, 7) * 9;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 11);
    return result;
}

int Random::range(int lo, int hi) {
    // An empty or reversed range gives lo and draws nothing.
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Multiply-shift keeps the draw to one number per call, so sequences stay aligned across runs.
    const std::uint64_t r = (static_cast<std::uint64_t>(next()) * span) >> 32;
    return static_cast<int>(lo + static_cast<std::int64_t>(r));
}

float Random::value() {
    // Only the top 24 bits are kept, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

}  // namespace engine
