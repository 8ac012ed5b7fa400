/*
 * Checks four engine services without a World: number formatting and vibration on Platform, the
 * seeded Random, and the conversion between Euler angles and quaternions. Each test makes its own
 * objects, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/platform.h"
#include "engine/random.h"

TEST(NumberFormat, GroupsDigitsWithTheLocalesSeparator) {
    engine::Platform p;
    // The rows fix the rounding as well as the grouping: halves go away from zero (2.5 gives 3,
    // -1234.5 gives -1,235), and -0.4 becomes a plain 0 with no minus sign. An empty separator
    // leaves the digits ungrouped.
    const std::tuple<double, const char*, const char*> cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {1234567, ",", "1,234,567"},
        {-1234.5, ",", "-1,235"},
        {2.5, ",", "3"},
        {1234567, ".", "1.234.567"},
        {1234567, "", "1234567"},
        {-0.4, ",", "0"},
    };
    for (const auto& [value, separator, text] : cases) {
        p.setGroupSeparator(separator);
        EXPECT_EQ(p.formatN0(value), text) << value << " with '" << separator << "'";
    }
}

// A buzz is handed to the device's vibrator held to at most a second and full strength; one of no
// length or no strength is no buzz at all.
TEST(Vibration, ReachesTheVibratorWithinItsLimitsAndNothingIsNoBuzz) {
    engine::Platform p;
    std::vector<std::pair<int, float>> felt;
    p.setVibrator([&](const engine::Platform::Vibration& v) { felt.emplace_back(v.milliseconds, v.strength); });
    p.vibrate(90, 1.0f);
    p.vibrate(5000, 3.0f);
    p.vibrate(0, 1.0f);
    p.vibrate(40, 0.0f);
    // NaN fails every ordered comparison, so a bare test for strength <= 0 would let this one
    // through.
    p.vibrate(40, NAN);
    EXPECT_EQ(felt, (std::vector<std::pair<int, float>>{{90, 1.0f}, {1000, 1.0f}}));
    EXPECT_EQ(p.vibrationCount(), 2);
    EXPECT_EQ(p.lastVibration().milliseconds, 1000);
    engine::Platform headless;
    headless.vibrate(30, 0.5f);
    EXPECT_EQ(headless.vibrationCount(), 1) << "without a vibrator a buzz is still counted";
}

TEST(Random, IsTheSameForTheSameSeedAndStaysInRange) {
    engine::Random a(99), b(99), c(100);
    bool differs = false;
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.range(-2, 3);
        EXPECT_EQ(x, b.range(-2, 3));
        differs |= x != c.range(-2, 3);
        EXPECT_GE(x, -2);
        EXPECT_LT(x, 3);
        seen.insert(x);
        const float f = a.range(1.0f, 2.0f);
        // b and c draw a float too, to stay in step with a; otherwise the next pass would compare
        // draws from different places in the sequences.
        b.range(1.0f, 2.0f);
        c.range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(seen.size(), 5u) << "every value of the half-open range comes up";
    EXPECT_EQ(a.range(4, 4), 4) << "an empty range gives its low end";
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
    const engine::Vec3 cases[] = {{0, 0, 0}, {0, 120, 0}, {30, 45, 10}, {350, 10, 300}, {0, 270, 90}};
    for (const auto& e : cases) {
        const engine::Vec3 back = engine::eulerDegreesFromQuat(engine::quatFromEulerDegrees(e));
        const engine::Quat q1 = engine::quatFromEulerDegrees(e), q2 = engine::quatFromEulerDegrees(back);
        // Different angles can describe one turn, and q and -q are the same rotation, so the turns
        // are compared by the size of their dot product instead of angle by angle.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // The check above would accept another triple for the same turn; this one needs y itself to
    // come back as 120.
    EXPECT_NEAR(engine::eulerDegreesFromQuat(engine::quatFromEulerDegrees({0, 120, 0})).y, 120.0f, 1e-3f);
}
