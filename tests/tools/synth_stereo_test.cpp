#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "synth/catalogue.h"
#include "synth/limiter.h"
#include "synth/sequencer.h"

namespace {

double powerOf(const synth::Buffer& b) {
    double sum = 0.0;
    for (float x : b) sum += static_cast<double>(x) * x;
    return sum;
}

// The side (L - R) against the mid (L + R), in dB: minus infinity for mono.
double sideToMidDb(const synth::Channels& c) {
    double mid = 0.0, side = 0.0;
    for (std::size_t i = 0; i < c[0].size(); ++i) {
        mid += std::pow(c[0][i] + c[1][i], 2.0);
        side += std::pow(c[0][i] - c[1][i], 2.0);
    }
    return 10.0 * std::log10(side / mid);
}

struct PanCase {
    float pan;
    float left, right;
};

void PrintTo(const PanCase& c, std::ostream* out) {
    *out << "pan " << c.pan;
}

class SynthPan : public testing::TestWithParam<PanCase> {};

// Equal power: wherever a sound sits, the two sides together carry it at its own loudness.
TEST_P(SynthPan, PlacesASoundWithEqualPower) {
    const PanCase c = GetParam();
    synth::Channels mix(2, synth::Buffer(3));
    synth::mixPanned(mix, {1.0f, 1.0f}, 2, 0.5f, c.pan, true);
    EXPECT_NEAR(mix[0][2], 0.5f * c.left, 1e-6f);
    EXPECT_NEAR(mix[1][2], 0.5f * c.right, 1e-6f);
    EXPECT_NEAR(mix[0][0], mix[0][2], 1e-6f) << "and wraps as mixInto does";
    EXPECT_EQ(mix[0][1], 0.0f);
    EXPECT_NEAR(c.left * c.left + c.right * c.right, 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(LeftCentreRight, SynthPan,
                         testing::Values(PanCase{-1.0f, 1.0f, 0.0f}, PanCase{0.0f, 0.70710678f, 0.70710678f},
                                         PanCase{1.0f, 0.0f, 1.0f}, PanCase{0.5f, 0.38268343f, 0.92387953f},
                                         PanCase{3.0f, 0.0f, 1.0f}));

synth::Instrument click() {
    return [](const synth::Note& n, double) { return synth::Buffer{static_cast<float>(n.pitch) / 100.0f}; };
}

// A chord fans out over its spread, lowest note to the left; an echo comes steps later on its own side
// and, past the end of the loop, from its start.
TEST(SynthStereo, ChordsFanOutAndEchoesAnswerFromTheirSide) {
    synth::Song song;
    song.bpm = 150.0;  // a step of 0.1 s
    song.bars = 1;
    song.tracks.push_back({.instrument = click(),
                           .notes = {{.step = 0, .pitch = 64}, {.step = 0, .pitch = 60}, {.step = 0, .pitch = 67}},
                           .spread = 1.0f});
    song.tracks.push_back({.instrument = click(),
                           .notes = {{.step = 15, .pitch = 50}},
                           .pan = -1.0f,
                           .echo = {.steps = 2, .gain = 0.5f, .pan = 1.0f}});
    const synth::Channels mix = synth::renderSong(song);
    // At the first sample: C hard left, E centred, G hard right, and the echo of the last step's note.
    EXPECT_NEAR(mix[0][0], 0.60f + 0.64f * 0.70710678f, 1e-5f);
    const std::size_t echoAt = synth::stepStart(song, 1);
    EXPECT_NEAR(mix[1][echoAt], 0.25f, 1e-6f) << "the echo of step 15, two steps on, wraps to step 1";
    EXPECT_NEAR(mix[0][echoAt], 0.0f, 1e-6f);
    const std::size_t dryAt = synth::stepStart(song, 15);
    EXPECT_NEAR(mix[0][dryAt], 0.5f, 1e-6f);
    EXPECT_NEAR(mix[1][dryAt], 0.0f, 1e-6f);
}

// One gain for both sides: a peak on the left lowers the right with it, so the balance holds.
TEST(SynthStereo, TheLimiterHoldsTheBalance) {
    synth::Channels c{synth::Buffer(400, 0.2f), synth::Buffer(400, 0.1f)};
    c[0][200] = 2.0f;
    synth::limit(c, {});
    EXPECT_LE(synth::peakOf(c), synth::dbToGain(-1.0f));
    for (std::size_t i = 0; i < 400; ++i) {
        if (i == 200) continue;
        ASSERT_NEAR(c[0][i], 2.0f * c[1][i], 1e-6f) << i;
    }
    EXPECT_LT(c[1][200], 0.1f);
}

// The music is stereo with a little width, as a made mix is: the voices and echoes apart, the bass and
// kick, which carry most of the power, in the middle, so the two sides stay close to each other.
TEST(SynthStereo, TheMusicHasALittleWidth) {
    for (const synth::SoundFile& file : synth::catalogue()) {
        if (!file.path.starts_with("Music/")) continue;
        const synth::SampleRateScope rate(file.rate);
        const synth::Channels music = file.render();
        ASSERT_EQ(music.size(), 2u) << file.path;
        ASSERT_EQ(music[0].size(), music[1].size());
        const double width = sideToMidDb(music);
        EXPECT_GT(width, -30.0) << file.path << " is all but mono";
        EXPECT_LT(width, -12.0) << file.path << " falls apart into two sides";
        EXPECT_NEAR(10.0 * std::log10(powerOf(music[1]) / powerOf(music[0])), 0.0, 1.5) << file.path;
    }
}

}  // namespace
