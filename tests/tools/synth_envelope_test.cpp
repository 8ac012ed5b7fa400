#include <gtest/gtest.h>

#include "synth/envelope.h"

namespace {

struct EnvelopeCase {
    double t;
    double gate;
    double expected;
};

TEST(SynthEnvelope, AdsrPassesThroughItsCorners) {
    const synth::Adsr e{.attack = 0.01, .decay = 0.1, .sustain = 0.6, .release = 0.2};
    const EnvelopeCase cases[] = {
        {-0.01, 1.0, 0.0},                         // before the note
        {0.0, 1.0, 0.0},                           // attack starts from silence
        {0.005, 1.0, 0.5},                         // halfway up
        {0.01, 1.0, 1.0},                          // top of the attack
        {0.06, 1.0, 0.8},                          // halfway down the decay
        {0.11, 1.0, 0.6},                          // sustain reached
        {0.9, 1.0, 0.6},                           // held
        {1.1, 1.0, 0.3},                           // halfway through the release
        {1.2, 1.0, 0.0},                           // released
        {5.0, 1.0, 0.0},   {0.055, 0.005, 0.375},  // a gate shut mid-attack (at 0.5) releases from there
    };
    for (const EnvelopeCase& c : cases)
        EXPECT_NEAR(e.level(c.t, c.gate), c.expected, 1e-9) << "t=" << c.t << " gate=" << c.gate;
    EXPECT_DOUBLE_EQ(e.length(1.0), 1.2);
}

TEST(SynthEnvelope, ExponentialDecayFallsToAThirdAfterOneTimeConstant) {
    EXPECT_DOUBLE_EQ(synth::expDecay(0.0, 0.1), 1.0);
    EXPECT_NEAR(synth::expDecay(0.1, 0.1), 0.36788, 1e-5);
    EXPECT_DOUBLE_EQ(synth::expDecay(-1.0, 0.1), 0.0);
}

}  // namespace
