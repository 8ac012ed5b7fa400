#include <gtest/gtest.h>

#include <cmath>

#include "synth/drums.h"
#include "synth/effects.h"
#include "synth/sequencer.h"
#include "synth/voice.h"

namespace {

// The largest step between neighbouring samples, counting the step from the last back to the first.
float seamJump(const synth::Buffer& b) {
    return std::fabs(b.front() - b.back());
}

float largestStepInside(const synth::Buffer& b) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < b.size(); ++i) largest = std::max(largest, std::fabs(b[i] - b[i - 1]));
    return largest;
}

synth::Song oneBarSong() {
    const synth::Voice pad{.waveform = synth::Waveform::Triangle, .envelope = {0.01, 0.1, 0.8, 0.3}, .lowPass = 2000.0};
    synth::Song song;
    song.bpm = 140.0;
    song.bars = 1;
    // A note that starts on the last beat and rings past the end of the bar, and a kick on beat one.
    song.tracks.push_back(
        {[pad](const synth::Note& n, double gate) { return synth::playNote(pad, n.pitch, gate, 1.0f); },
         synth::parseMelody(". . . . . . . . . . . . A3 - - -", 0), 0.5f});
    song.tracks.push_back({[](const synth::Note& n, double) { return synth::kick(n.velocity); },
                           synth::parseHits("x...............", 0), 0.5f});
    return song;
}

TEST(SynthLoop, LastNotesRingOnIntoTheStart) {
    const synth::Song song = oneBarSong();
    const synth::Channels loop = synth::renderSong(song);
    ASSERT_EQ(loop.size(), 2u);
    for (const synth::Buffer& side : loop) {
        ASSERT_EQ(side.size(), song.length());
        EXPECT_LT(seamJump(side), 0.02f);
        EXPECT_LT(seamJump(side), largestStepInside(side));
    }

    // Without the kick the start carries only the wrapped tail of the last note, and it is not silent.
    synth::Song tailOnly = song;
    tailOnly.tracks.pop_back();
    const synth::Buffer tail = synth::renderSong(tailOnly).front();
    EXPECT_GT(std::fabs(tail[10]), 1e-4f);
    EXPECT_LT(seamJump(tail), 0.02f);
}

TEST(SynthLoop, MixIntoWrapsOnlyWhenAsked) {
    synth::Buffer target(4, 0.0f);
    synth::mixInto(target, {1.0f, 2.0f, 3.0f}, 2, 0.5f, true);
    EXPECT_EQ(target, (synth::Buffer{1.5f, 0.0f, 0.5f, 1.0f}));
    synth::Buffer clipped(4, 0.0f);
    synth::mixInto(clipped, {1.0f, 2.0f, 3.0f}, 2, 1.0f, false);
    EXPECT_EQ(clipped, (synth::Buffer{0.0f, 0.0f, 1.0f, 2.0f}));
}

TEST(SynthLoop, RollingLoopJoinsSeamlessly) {
    const synth::Buffer loop = synth::rollingLoop();
    EXPECT_NEAR(synth::secondsAt(loop.size()), 2.0, 1e-9);
    // The seam is no larger than an ordinary step of the filtered noise.
    EXPECT_LT(seamJump(loop), 0.25f * largestStepInside(loop));
}

TEST(SynthLoop, SongLengthIsWholeBarsAtTheTempo) {
    synth::Song song;
    song.bpm = 120.0;
    song.bars = 16;
    EXPECT_EQ(song.length(), 16u * 2u * synth::kSampleRate);  // a 4/4 bar at 120 bpm lasts 2 s
    EXPECT_EQ(synth::stepStart(song, 4), synth::kSampleRate / 2);
}

}  // namespace
