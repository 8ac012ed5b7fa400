#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "support/temp_dir.h"
#include "synth/catalogue.h"
#include "synth/filter.h"
#include "synth/wav.h"

namespace {

// Reads four bytes, lowest first. The top byte is widened before its shift because as a plain int
// it could run into the sign bit.
std::uint32_t u32(const std::string& b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t u16(const std::string& b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

TEST(SynthWav, HeaderDescribesMonoSixteenBitPcm) {
    const std::string bytes = synth::encodeWav({0, 16384, -32767, 32767}, 22050);
    // Four samples of two bytes follow the header; a wrong size stops the test before the reads
    // below run past the end.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(bytes, 4), 36u + 8u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(bytes, 16), 16u);     // format chunk size
    EXPECT_EQ(u16(bytes, 20), 1u);      // PCM
    EXPECT_EQ(u16(bytes, 22), 1u);      // mono
    EXPECT_EQ(u32(bytes, 24), 22050u);  // frames per second
    EXPECT_EQ(u32(bytes, 28), 44100u);  // bytes per second
    EXPECT_EQ(u16(bytes, 32), 2u);      // bytes per frame
    EXPECT_EQ(u16(bytes, 34), 16u);     // bits per sample
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(u32(bytes, 40), 8u);
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 44)), 0);
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 46)), 16384);
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 48)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 50)), 32767);
}

TEST(SynthWav, QuantizeRoundsAndClipsOutOfRangeSamples) {
    // 0.5 × 32767 is 16383.5 and rounds to 16384, while 0.4 of a step rounds to 0.
    const std::vector<std::int16_t> q = synth::quantize({0.0f, 0.5f, -1.0f, 1.7f, -3.0f, 1.0f / 32767.0f * 0.4f});
    EXPECT_EQ(q, (std::vector<std::int16_t>{0, 16384, -32767, 32767, -32767, 0}));
}

TEST(SynthWav, WritesTheEncodedBytesAndMakesTheFolder) {
    const testing_support::TempDir temp;
    const auto dir = temp.path() / "made";
    const synth::Buffer sound = {0.25f, -0.25f, 0.0f};
    ASSERT_TRUE(synth::writeWav(dir / "sfx" / "x.wav", sound));
    std::ifstream file(dir / "sfx" / "x.wav", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, synth::encodeWav(synth::quantize(sound), synth::kSampleRate));
}

// The music is made and written at 22.05 kHz, the effects at the output's 44.1 kHz unless they have
// nothing to lose at 22.05 kHz (below); a sound's length in seconds is the same at either.
TEST(SynthWav, EachSoundIsWrittenAtItsOwnRate) {
    for (const synth::SoundFile& file : synth::catalogue()) {
        if (file.path.starts_with("sfx/")) continue;
        EXPECT_EQ(file.rate, synth::kSampleRate) << file.path;
    }
    const testing_support::TempDir temp;
    {
        const synth::SampleRateScope rate(synth::kEffectsRate);
        EXPECT_EQ(synth::samplesFor(0.5), 22050u);
        ASSERT_TRUE(synth::writeWav(temp.path() / "fast.wav", {0.0f, 0.5f}));
    }
    EXPECT_EQ(synth::sampleRate(), synth::kSampleRate) << "the scope puts the rate back";
    EXPECT_EQ(synth::samplesFor(0.5), 11025u);
    std::ifstream file(temp.path() / "fast.wav", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(u32(bytes, 24), 44100u);
}

// An effect is written at 22.05 kHz, in half the room, exactly when, made at the output's rate, it
// holds next to nothing (40 dB under its level) above 11 kHz, the top a 22.05 kHz file cannot keep:
// the rolling loop, the take-off and the landing, whose weight is low. The chimes and crashes keep
// their top at 44.1 kHz.
TEST(SynthWav, AnEffectIsHalvedOnlyWhenItLosesNothingAudible) {
    for (const synth::SoundFile& file : synth::catalogue()) {
        if (!file.path.starts_with("sfx/")) continue;
        const synth::SampleRateScope rate(synth::kEffectsRate);
        const synth::Buffer full = file.render().front();
        synth::Biquad first(synth::Biquad::Mode::HighPass, 11025.0), second(synth::Biquad::Mode::HighPass, 11025.0);
        synth::Buffer top(full.size());
        for (std::size_t i = 0; i < full.size(); ++i) top[i] = second.process(first.process(full[i]));
        const float topDb = 20.0f * std::log10(synth::rmsOf(top) / synth::rmsOf(full));
        EXPECT_EQ(file.rate == synth::kSampleRate, topDb < -40.0f) << file.path << ": its top " << topDb << " dB";
    }
}

TEST(SynthWav, UnwritablePathIsLoggedAndReported) {
    engine::LogCapture log;
    EXPECT_FALSE(synth::writeWav("/proc/tarmiro_no_such_place/x.wav", {0.0f}));
    EXPECT_TRUE(log.contains("cannot write '/proc/tarmiro_no_such_place/x.wav'"));
}

}  // namespace
