/*
 * Feeds in-memory WAV files to engine::parseWav and checks the clip and the log that come back. A
 * table describes each file as a sound default with one thing changed, either through the spec
 * before makeWav builds the bytes or by cutting and replacing bytes afterwards. Playable rows must
 * decode without a log line, while the others must give an empty clip and a warning. A second test
 * looks at sample order and duration.
 */
#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "engine/log.h"
#include "engine/wav_bytes.h"  // tests/engine

namespace {

struct WavCase {
    const char* name;
    std::string bytes;
    bool playable;
    int channels;
    std::size_t frames;
    const char* logFragment;  // in the warning of an unplayable file
};

// The size field says 3 although 4 bytes follow, so a reader that steps by the size alone lands on
// the pad byte and misreads the next chunk's id.
std::string oddChunk() {
    std::string c = "LIST";
    engine_test::putU32(c, 3);
    c += "abc";
    c.push_back('\0');  // the pad byte of an odd-sized chunk
    return c;
}

// No body follows the size. Added to an offset in 32 bits the size would wrap, for example
// 0xFFFFFFF0 + 20 gives 4, and point back into the file.
std::string forgedHugeChunk() {
    std::string c = "junk";
    engine_test::putU32(c, 0xFFFFFFF0u);
    return c;
}

std::string wav(void (*edit)(engine_test::WavSpec&)) {
    engine_test::WavSpec spec;
    edit(spec);
    return engine_test::makeWav(spec);
}

std::vector<WavCase> cases() {
    const std::string mono = engine_test::makeWav({});
    return {
        {"good mono", mono, true, 1, 800, ""},
        {"good stereo", wav([](engine_test::WavSpec& s) {
             s.channels = 2;
             s.sampleRate = 44100;
             s.frames = 441;
         }),
         true, 2, 441, ""},
        {"odd chunk before data", wav([](engine_test::WavSpec& s) { s.extraChunkBeforeData = oddChunk(); }), true, 1,
         800, ""},
        {"truncated data", mono.substr(0, mono.size() - 101), false, 0, 0, "truncated"},
        {"cut inside the header", mono.substr(0, 30), false, 0, 0, "truncated"},
        {"not RIFF", "OggS" + mono.substr(4), false, 0, 0, "not a RIFF/WAVE file"},
        {"empty file", "", false, 0, 0, "not a RIFF/WAVE file"},
        {"8-bit", wav([](engine_test::WavSpec& s) { s.bitsPerSample = 8; }), false, 0, 0, "8-bit"},
        {"float format", wav([](engine_test::WavSpec& s) {
             s.format = 3;
             s.bitsPerSample = 16;
         }),
         false, 0, 0, "not PCM"},
        {"six channels", wav([](engine_test::WavSpec& s) { s.channels = 6; }), false, 0, 0, "6 channels"},
        {"no samples", wav([](engine_test::WavSpec& s) { s.frames = 0; }), false, 0, 0, "no samples"},
        {"forged chunk size", wav([](engine_test::WavSpec& s) { s.extraChunkBeforeData = forgedHugeChunk(); }), false,
         0, 0, "truncated"},
    };
}

TEST(AudioWav, DecodesPlayableFilesAndEmptiesTheRestWithAWarning) {
    for (const WavCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, made before the parse, keeps one row's warning from counting
        // in the next.
        engine::LogCapture log;
        const engine::AudioClip clip = engine::parseWav(c.bytes, "audio/test.wav");
        EXPECT_EQ(clip.path, "audio/test.wav");
        EXPECT_EQ(!clip.empty(), c.playable);
        if (c.playable) {
            EXPECT_EQ(clip.channels, c.channels);
            EXPECT_EQ(clip.frameCount(), c.frames);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(clip.duration(), 0.0);
            EXPECT_TRUE(log.contains("audio/test.wav")) << "the warning names the file";
            EXPECT_TRUE(log.contains(c.logFragment));
        }
    }
}

TEST(AudioWav, KeepsSamplesInterleavedAndKnowsTheDuration) {
    const engine::AudioClip clip = engine::parseWav(wav([](engine_test::WavSpec& s) {
                                                        s.channels = 2;
                                                        s.sampleRate = 8000;
                                                        s.frames = 4000;
                                                    }),
                                                    "s.wav");
    // 4000 frames of 2 channels make 8000 samples, and 4000 frames at 8000 per second last 0.5 s.
    ASSERT_EQ(clip.samples.size(), 8000u);
    EXPECT_EQ(clip.samples[0], 0);
    EXPECT_EQ(clip.samples[1], 1000);
    // Index 2 is frame 1 of the first channel; the second channel runs 1000 higher.
    EXPECT_EQ(clip.samples[2], 1);
    EXPECT_EQ(clip.samples[3], 1001);
    EXPECT_DOUBLE_EQ(clip.duration(), 0.5);
}

}  // namespace
