/*
 * Measures oscillators and filters from their output samples: frequency by counting zero
 * crossings, pulse width by counting high samples, filter gain by the peak of a sine that passed
 * through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "synth/buffer.h"
#include "synth/filter.h"
#include "synth/oscillator.h"

namespace {

// The first sample only primes the comparison, so a wave that starts at zero and rises has that
// first rise left out; the caller's tolerance of 1 covers it.
int risingZeroCrossings(synth::Oscillator& osc, double frequency, std::size_t samples) {
    int count = 0;
    float previous = osc.next(frequency);
    for (std::size_t i = 1; i < samples; ++i) {
        const float x = osc.next(frequency);
        if (previous < 0.0f && x >= 0.0f) ++count;
        previous = x;
    }
    return count;
}

TEST(SynthOscillator, EveryWaveformRunsAtItsFrequency) {
    for (const synth::Waveform w :
         {synth::Waveform::Sine, synth::Waveform::Square, synth::Waveform::Triangle, synth::Waveform::Saw}) {
        synth::Oscillator osc(w);
        EXPECT_NEAR(risingZeroCrossings(osc, 441.0, synth::kSampleRate), 441, 1) << static_cast<int>(w);
    }
}

TEST(SynthOscillator, PulseWidthIsTheHighFraction) {
    synth::Oscillator osc(synth::Waveform::Square, 0.25f);
    int high = 0;
    for (int i = 0; i < synth::kSampleRate; ++i) high += osc.next(441.0) > 0.0f;
    // A quarter of 50 samples is 12.5, so a period with 12 or 13 high samples gives 0.24 or 0.26,
    // and the tolerance admits both.
    EXPECT_NEAR(high / static_cast<double>(synth::kSampleRate), 0.25, 0.015);  // 50-sample periods
}

TEST(SynthOscillator, SweepGlidesInEqualMusicalSteps) {
    const synth::Sweep s{100.0, 400.0, 1.0};
    EXPECT_DOUBLE_EQ(s.at(0.0), 100.0);
    // The pitch moves by equal ratios: 100 to 200 to 400. A linear glide would be at 300 here.
    EXPECT_NEAR(s.at(0.5), 200.0, 1e-9);  // halfway in time is one octave of the two
    EXPECT_DOUBLE_EQ(s.at(2.0), 400.0);
    EXPECT_NEAR(synth::noteFrequency(69), 440.0, 1e-9);
    EXPECT_NEAR(synth::noteFrequency(81), 880.0, 1e-9);
}

// The filter is taken by value, so each call runs on its own copy and no state carries over
// between frequencies.
float filteredLevel(synth::Biquad filter, double frequency) {
    synth::Oscillator osc(synth::Waveform::Sine);
    float peak = 0.0f;
    for (int i = 0; i < synth::kSampleRate / 4; ++i) {
        const float y = filter.process(osc.next(frequency));
        if (i > synth::kSampleRate / 8) peak = std::max(peak, std::fabs(y));  // after it settles
    }
    return peak;
}

TEST(SynthFilter, LowAndHighPassKeepTheirSideOfTheCutoff) {
    const synth::Biquad low(synth::Biquad::Mode::LowPass, 500.0);
    const synth::Biquad high(synth::Biquad::Mode::HighPass, 500.0);
    EXPECT_GT(filteredLevel(low, 100.0), 0.95f);
    EXPECT_LT(filteredLevel(low, 5000.0), 0.02f);
    EXPECT_LT(filteredLevel(high, 100.0), 0.06f);
    EXPECT_GT(filteredLevel(high, 5000.0), 0.95f);

    synth::OnePole smooth(synth::OnePole::Mode::LowPass, 200.0);
    synth::Oscillator osc(synth::Waveform::Sine);
    float peak = 0.0f;
    for (int i = 0; i < synth::kSampleRate / 4; ++i) peak = std::max(peak, std::fabs(smooth.process(osc.next(6000.0))));
    EXPECT_LT(peak, 0.1f);
}

}  // namespace
