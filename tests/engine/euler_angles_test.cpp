// Euler angles feed turns that the state hash sees (a spinning pickup's parts, animated limbs): the
// shortcuts taken for zero angles and single angles must give the straightforward formulas' bits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math.h"
#include "engine/portable_math.h"

namespace {

// The reference the engine's version is held to: all three axis turns are built and multiplied
// even when an angle is zero. In the product y * x * z a vector is turned about z first, then x,
// then y; another order gives another turn.
engine::Quat plainQuatFromEuler(const engine::Vec3& degrees) {
    const engine::Vec3 r = glm::radians(degrees);
    return glm::normalize(engine::angleAxis(r.y, engine::Vec3(0, 1, 0)) *
                          engine::angleAxis(r.x, engine::Vec3(1, 0, 0)) *
                          engine::angleAxis(r.z, engine::Vec3(0, 0, 1)));
}

// Brings an angle into 0 up to 360. fmod keeps the sign of its input, so -400.25 leaves -40.25 and
// becomes 319.75, while 725.5 gives 5.5.
float plainWrap(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle such as -1e-30 rounds to exactly 360 in the addition above; it and
    // anything within 1e-4 of a full turn reads as 0.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

// Comparing bits tells 0.0 from -0.0, which == on floats would pass as equal.
std::vector<std::uint32_t> bitsOf(const engine::Quat& q) {
    return {std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
            std::bit_cast<std::uint32_t>(q.z)};
}

// Triples with zeros of both signs, right angles and any angle, in every position.
std::vector<engine::Vec3> angleTriples() {
    const float specials[] = {0.0f, -0.0f, 90.0f, -90.0f, 180.0f, 270.0f, 360.0f, 725.5f, -400.25f, 1e-30f};
    std::mt19937 bits(77u);
    std::vector<engine::Vec3> out;
    for (int i = 0; i < 3000; ++i) {
        float a[3];
        for (float& v : a) {
            const std::uint32_t n = bits();
            // An odd draw takes a special value, an even one hundredths from -360 to 360: 45000
            // gives 90. Halving n first drops its parity bit, without which only the odd places in
            // the list could be picked.
            v = n % 2 ? specials[(n / 2) % std::size(specials)] : (static_cast<float>(n % 72001u) - 36000.0f) / 100.0f;
        }
        out.push_back({a[0], a[1], a[2]});
    }
    return out;
}

}  // namespace

TEST(EulerAngles, TurnsAreTheFullProductOfThreeAxisTurnsBitForBit) {
    for (const engine::Vec3& d : angleTriples())
        ASSERT_EQ(bitsOf(engine::quatFromEulerDegrees(d)), bitsOf(plainQuatFromEuler(d)))
            << d.x << " " << d.y << " " << d.z;
}

TEST(EulerAngles, AnglesReadBackAreTheMatrixFormulasWrappedIntoOneTurnBitForBit) {
    for (const engine::Vec3& d : angleTriples()) {
        const engine::Quat q = plainQuatFromEuler(d);
        const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
        const float sx = -m[2][1];
        // With x within about a quarter degree of ±90, the y and z turns share an axis, so z is
        // read as 0 and y carries both: x 90, y 30, z 10 reads back as 90, 20, 0.
        const bool locked = !(std::fabs(sx) < 0.99999f);
        const engine::Vec3 plain{
            plainWrap(glm::degrees(locked ? (sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>())
                                          : engine::portable::asin(sx))),
            plainWrap(glm::degrees(locked ? engine::portable::atan2(-m[0][2], m[0][0])
                                          : engine::portable::atan2(m[2][0], m[2][2]))),
            plainWrap(glm::degrees(locked ? 0.0f : engine::portable::atan2(m[0][1], m[1][1])))};
        const engine::Vec3 read = engine::eulerDegreesFromQuat(q);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.x), std::bit_cast<std::uint32_t>(plain.x)) << d.x;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.y), std::bit_cast<std::uint32_t>(plain.y)) << d.y;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.z), std::bit_cast<std::uint32_t>(plain.z)) << d.z;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(engine::yawDegreesFromQuat(q)), std::bit_cast<std::uint32_t>(read.y))
            << d.x << " " << d.y << " " << d.z;
    }
}
