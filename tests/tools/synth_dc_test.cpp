#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "synth/catalogue.h"
#include "synth/dc.h"
#include "synth/oscillator.h"
#include "synth/wav.h"

namespace {

double meanOf(const std::vector<std::int16_t>& samples) {
    return std::accumulate(samples.begin(), samples.end(), 0.0) / 32768.0 / static_cast<double>(samples.size());
}

double meanOf(const synth::Buffer& b) {
    return std::accumulate(b.begin(), b.end(), 0.0) / static_cast<double>(b.size());
}

// A narrow pulse under a decaying envelope: most of its energy sits on one side of zero.
synth::Buffer lopsidedChime(double seconds) {
    synth::Buffer b(synth::samplesFor(seconds));
    synth::Oscillator pulse(synth::Waveform::Square, 0.2f);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = 0.6f * pulse.next(988.0) * static_cast<float>(std::exp(-synth::secondsAt(i) / 0.05));
    b.front() = 0.0f;
    synth::fadeOut(b, 0.01);
    return b;
}

TEST(SynthDc, EveryShippedSoundIsCentredOnZero) {
    for (const synth::SoundFile& file : synth::catalogue())
        for (const synth::Buffer& channel : file.render())
            EXPECT_LT(std::fabs(meanOf(synth::quantize(channel))), 0.002) << file.path;
}

TEST(SynthDc, OneShotLosesItsOffsetAndStillStartsAndEndsInSilence) {
    synth::Buffer b = lopsidedChime(0.3);
    ASSERT_GT(std::fabs(meanOf(b)), 0.02);
    synth::removeDc(b, false);
    EXPECT_LT(std::fabs(meanOf(b)), 1e-6);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_NEAR(b.back(), 0.0f, 1e-6f);
    // The first note is still the loudest part of it.
    EXPECT_GT(synth::peakOf(synth::Buffer(b.begin(), b.begin() + synth::samplesFor(0.05))), 0.5f * synth::peakOf(b));
}

TEST(SynthDc, LoopKeepsItsSeam) {
    // A loop that is lifted as a whole: its end meets its start as smoothly after as before.
    synth::Buffer b(synth::samplesFor(0.5));
    synth::Oscillator tone(synth::Waveform::Sine);
    for (float& x : b) x = 0.3f + 0.4f * tone.next(220.0);  // a whole number of cycles
    const float seamBefore = std::fabs(b.front() - b.back());
    synth::removeDc(b, true);
    EXPECT_LT(std::fabs(meanOf(b)), 1e-5);
    EXPECT_NEAR(std::fabs(b.front() - b.back()), seamBefore, 0.01f);
}

}  // namespace
