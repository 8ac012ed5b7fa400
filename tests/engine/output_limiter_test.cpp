/*
 * Runs 16-bit samples through OutputLimiter in place and checks that it doubles a quiet mix but
 * lowers the gain when the doubled level would pass the ceiling. The tests look at the level, the
 * balance between channels and the recovery after a peak. Each run builds a new limiter, so no
 * lowered gain is left over from another.
 */
#include "audio/output_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::OutputLimiter;

const int kCeiling = static_cast<int>(std::lround(OutputLimiter::kCeiling * 32768.0f));

// Stereo frames of one constant mixed level.
std::vector<std::int16_t> frames(std::size_t n, std::int16_t left, std::int16_t right) {
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < n; ++i) out.insert(out.end(), {left, right});
    return out;
}

TEST(OutputLimiter, BelowTheCeilingTheMixComesBackAtItsFullLevel) {
    struct Case {
        std::int16_t mixed, heard;
    };
    for (const Case c : {Case{0, 0}, Case{4000, 8000}, Case{-7000, -14000}, Case{14500, 29000}}) {
        OutputLimiter limiter(44100, 2);
        auto s = frames(100, c.mixed, static_cast<std::int16_t>(-c.mixed));
        limiter.process(s.data(), 100);
        // Indexes 198 and 199 are the left and right samples of the last of the 100 frames.
        EXPECT_EQ(s[198], c.heard);
        EXPECT_EQ(s[199], -c.heard);
        EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
    }
}

TEST(OutputLimiter, NothingReachesFullScaleAndTheGainComesBackAfterThePeak) {
    OutputLimiter limiter(44100, 2);
    // A mix already at full scale on one side: both sides are turned down together.
    auto loud = frames(4410, 32767, 8000);
    limiter.process(loud.data(), 4410);
    for (std::size_t i = 0; i < loud.size(); i += 2) {
        ASSERT_LE(std::abs(loud[i]), kCeiling) << i;
        ASSERT_NEAR(static_cast<double>(loud[i + 1]) / loud[i], 8000.0 / 32767.0, 0.01) << "the balance stays";
    }
    EXPECT_GT(loud[0], kCeiling - 2) << "the peak sits at the ceiling, not below it";
    // After the release the quiet mix is at its full level again.
    auto quiet = frames(44100, 4000, 4000);
    limiter.process(quiet.data(), 44100);
    EXPECT_NEAR(quiet.back(), 8000, 1);
}

TEST(OutputLimiter, ASingleSpikeIsHeldUnderTheCeiling) {
    OutputLimiter limiter(44100, 1);
    std::vector<std::int16_t> s(1000, 3000);
    // Doubled, this would be -65536, outside the 16-bit range. The sample before it must still
    // come out at 6000, so the gain may not drop ahead of the spike.
    s[500] = -32768;
    limiter.process(s.data(), s.size());
    EXPECT_GE(s[500], -kCeiling);
    EXPECT_EQ(s[499], 6000);
    EXPECT_LT(s[501], 6000) << "and the gain recovers from it smoothly";
}

}  // namespace
