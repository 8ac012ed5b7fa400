#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "synth/limiter.h"
#include "synth/oscillator.h"
#include "synth/wav.h"

namespace {

synth::Buffer sine(double frequency, double seconds, float amplitude) {
    synth::Buffer b(synth::samplesFor(seconds));
    synth::Oscillator osc(synth::Waveform::Sine);
    for (float& x : b) x = amplitude * osc.next(frequency);
    return b;
}

TEST(SynthLimiter, PeaksStayUnderMinusOneDbfsEvenAfterQuantizing) {
    const float ceiling = synth::dbToGain(-1.0f);
    for (const bool circular : {false, true}) {
        synth::Buffer b = sine(220.0, 0.2, 0.3f);
        // Bursts far over full scale, a single-sample spike and one right at the end.
        for (std::size_t i = 1000; i < 1400; ++i) b[i] *= 8.0f;
        b[2500] = 5.0f;
        b.back() = -4.0f;
        synth::limit(b, {.circular = circular});
        EXPECT_LE(synth::peakOf(b), ceiling);
        for (std::int16_t s : synth::quantize(b)) ASSERT_LE(std::abs(s), std::lround(ceiling * 32767.0f));
    }
}

TEST(SynthLimiter, QuietSoundPassesUnchanged) {
    const synth::Buffer original = sine(440.0, 0.1, 0.5f);
    synth::Buffer b = original;
    synth::limit(b, {});
    EXPECT_EQ(b, original);
}

TEST(SynthLimiter, GainGlidesIntoAPeakInsteadOfStepping) {
    synth::Buffer b(2000, 0.5f);
    b[1000] = 2.0f;
    synth::limit(b, {});
    // Before the peak the level dips gradually; neighbouring samples never differ by a step.
    for (std::size_t i = 1; i < b.size(); ++i) {
        if (i == 1000 || i == 1001) continue;
        EXPECT_LT(std::fabs(b[i] - b[i - 1]), 0.02f) << i;
    }
    EXPECT_FLOAT_EQ(b[0], 0.5f);
    EXPECT_LT(b[999], 0.5f);
}

TEST(SynthLimiter, CircularLoopCarriesItsGainAcrossTheSeam) {
    // A loud spot right at the end of a loop: the start must already be turned down to match.
    synth::Buffer b(4000, 0.5f);
    b[3999] = 2.0f;
    synth::limit(b, {.circular = true});
    EXPECT_LT(b[0], 0.5f);
    EXPECT_LT(std::fabs(b[0] - b[3998]), 0.05f);
}

}  // namespace
