/*
 * Checks the Ogg Vorbis encoder by round trip: synthetic samples are encoded in memory or written
 * to disk, and the bytes are then parsed by the engine's own reader. Channel count, sample rate
 * and frame count are compared, not the decoded waveform, since Vorbis is lossy. Refused input
 * shows up as an empty string, and a failed write as false plus a log line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio_clip.h"
#include "engine/log.h"
#include "support/temp_dir.h"
#include "synth/ogg.h"
#include "synth/wav.h"

namespace {

std::vector<std::int16_t> tone(std::size_t frames) {
    std::vector<std::int16_t> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = static_cast<std::int16_t>(8000.0 * std::sin(0.07 * static_cast<double>(i)));
    return s;
}

TEST(SynthOgg, TheSameSamplesGiveTheSameBytesAndTheGameReadsTheirLength) {
    // An odd length, not a multiple of the encoder's blocks: the last page still says it exactly.
    const std::vector<std::int16_t> samples = tone(22050 * 2 + 777);
    const std::string bytes = synth::encodeOggVorbis(samples, 22050, 0.1f);
    ASSERT_FALSE(bytes.empty());
    // A stream serial number that varied between calls would break this equality.
    EXPECT_EQ(bytes, synth::encodeOggVorbis(samples, 22050, 0.1f));
    // One extra sample, 44878 instead of 44877, has to change the output.
    EXPECT_NE(bytes, synth::encodeOggVorbis(tone(22050 * 2 + 778), 22050, 0.1f));

    const engine::AudioClip clip = engine::parseOggVorbis(bytes, "audio/Music/t.ogg");
    ASSERT_TRUE(clip.streamed());
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.frameCount(), samples.size());
    // Compressed to well under a tenth of the 16-bit samples.
    EXPECT_LT(bytes.size(), samples.size() * 2 / 10);
}

// Two channels are interleaved frame by frame; samples that are not whole frames are refused.
TEST(SynthOgg, StereoIsOneStreamOfTwoChannels) {
    const std::vector<std::int16_t> mono = tone(22050);
    std::vector<std::int16_t> stereo;
    for (std::int16_t x : mono) stereo.insert(stereo.end(), {x, static_cast<std::int16_t>(x / 2)});
    const std::string bytes = synth::encodeOggVorbis(stereo, 22050, -0.1f, 2);
    const engine::AudioClip clip = engine::parseOggVorbis(bytes, "audio/Music/s.ogg");
    ASSERT_TRUE(clip.streamed());
    EXPECT_EQ(clip.channels, 2);
    // Frames are counted, not samples: 44100 interleaved values make 22050 frames.
    EXPECT_EQ(clip.frameCount(), mono.size());
    // Leaves 44099 samples, which cannot be split into left and right pairs.
    stereo.pop_back();
    EXPECT_TRUE(synth::encodeOggVorbis(stereo, 22050, -0.1f, 2).empty());
    EXPECT_TRUE(synth::encodeOggVorbis(mono, 22050, -0.1f, 0).empty());
}

TEST(SynthOgg, WritesTheFileOrSaysWhyNot) {
    const testing_support::TempDir temp;
    const synth::Channels sound(2, synth::Buffer(4410, 0.1f));
    // The test does not create Music itself, so the writer has to.
    ASSERT_TRUE(synth::writeOggVorbis(temp.path() / "Music" / "m.ogg", sound));
    std::ifstream file(temp.path() / "Music" / "m.ogg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const engine::AudioClip clip = engine::parseOggVorbis(bytes, "m.ogg");
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.frameCount(), sound.front().size());

    // Must exist before the failing write, or its message would not be captured.
    engine::LogCapture log;
    EXPECT_FALSE(synth::writeOggVorbis("/proc/tarmiro_no_such_place/m.ogg", sound));
    EXPECT_TRUE(log.contains("cannot write '/proc/tarmiro_no_such_place/m.ogg'"));
}

}  // namespace
