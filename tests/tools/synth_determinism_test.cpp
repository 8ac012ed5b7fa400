/*
 * Renders sounds in memory and compares them as encoded WAV bytes, so the byte tests judge the
 * quantized samples rather than the floats, while the last test measures the float buffers
 * themselves.
 */
#include <gtest/gtest.h>

#include "synth/drums.h"
#include "synth/effects.h"
#include "synth/oscillator.h"
#include "synth/wav.h"

namespace {

std::string bytesOf(const synth::Buffer& b) {
    return synth::encodeWav(synth::quantize(b), synth::kSampleRate);
}

TEST(SynthDeterminism, TheSameSoundRendersToTheSameBytes) {
    // Each side is rendered anew, so state carried over from one call to the next would show as
    // differing bytes.
    EXPECT_EQ(bytesOf(synth::coinChime()), bytesOf(synth::coinChime()));
    EXPECT_EQ(bytesOf(synth::jumpLanding()), bytesOf(synth::jumpLanding()));
    EXPECT_EQ(bytesOf(synth::snare(1.0f, 42)), bytesOf(synth::snare(1.0f, 42)));
}

TEST(SynthDeterminism, NoiseFollowsItsSeed) {
    EXPECT_NE(bytesOf(synth::snare(1.0f, 42)), bytesOf(synth::snare(1.0f, 43)));
}

TEST(SynthDeterminism, EffectsPeakUnderTheCeiling) {
    const float ceiling = synth::dbToGain(-1.0f);
    // Named and declared before the list, so it is still alive while the sounds render.
    const synth::SampleRateScope rate(synth::kEffectsRate);
    for (const synth::Buffer& b : {synth::jumpTakeOff(), synth::jumpLanding(), synth::coinChime(), synth::powerUp(),
                                   synth::fall(), synth::newBest()}) {
        EXPECT_LE(synth::peakOf(b), ceiling);
        EXPECT_GT(synth::peakOf(b), 0.5f);  // and are not left quiet
        EXPECT_EQ(b.front(), 0.0f);         // a one-shot starts and ends in silence, without a click
        EXPECT_NEAR(b.back(), 0.0f, 1e-6f);
    }
}

}  // namespace
