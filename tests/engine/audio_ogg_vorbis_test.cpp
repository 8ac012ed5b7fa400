/*
 * Builds Ogg files as byte strings in memory and checks what the clip reader makes of them.
 * identification gives the body of a stream's first page, page wraps a body in the Ogg page
 * layout, and vorbisFile joins four pages into a complete small file. The table in cases bends
 * such files in one way each, and the first test runs them through parseOggVorbis: a good file
 * yields a streamed clip with its length, a bad one an empty clip and a warning. The second test
 * checks that parseClip picks the format by content.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/log.h"
#include "engine/wav_bytes.h"  // tests/engine

namespace {

// Small Ogg files built page by page: only the page structure and the Vorbis identification header
// matter to the reader, so the audio pages carry a few filler bytes.
struct PageSpec {
    // Ogg's header flags: 0x02 marks the first page of a stream, 0x04 the last.
    std::uint8_t flags = 0;
    // For Vorbis this is the number of sample frames finished by the end of the page, so the last
    // page's value is the length of the file.
    std::uint64_t granule = 0;
    // Pages with the same serial belong to one stream. The default keeps a file's pages together;
    // a second stream is made by giving another number.
    std::uint32_t serial = 77;
    std::string body;
};

std::string page(const PageSpec& p) {
    std::string out = "OggS";
    out.push_back('\0');  // version
    out.push_back(static_cast<char>(p.flags));
    // Lowest byte first, as Ogg demands: 44100 is 0xAC44 and goes out as 44 AC followed by six
    // zero bytes.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((p.granule >> (8 * i)) & 0xFF));
    engine_test::putU32(out, p.serial);
    engine_test::putU32(out, 0);  // sequence number
    engine_test::putU32(out, 0);  // checksum: the mixer's decoder checks it, the reader does not
    std::vector<std::uint8_t> lacing;
    std::size_t left = p.body.size();
    // A body's length is written as a run of 255s closed by one smaller value: 30 gives 30, 300
    // gives 255 and 45, and exactly 255 gives 255 and 0. The loop runs at least once, so an empty
    // body still gets its 0. The count below is a single byte, which limits a body to 65,024
    // bytes.
    do {
        lacing.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(left, 255)));
        left -= lacing.back();
    } while (lacing.back() == 255);
    out.push_back(static_cast<char>(lacing.size()));
    for (std::uint8_t l : lacing) out.push_back(static_cast<char>(l));
    return out + p.body;
}

std::string identification(int channels, std::uint32_t rate, std::uint32_t version = 0) {
    // The escape ends at the v, which is not a hex digit, so this is the byte 1 followed by the
    // word: seven bytes. Version, channels and rate bring it to 16, and the padding below to the
    // 30 bytes of a full header.
    std::string id = "\x01vorbis";
    engine_test::putU32(id, version);
    id.push_back(static_cast<char>(channels));
    engine_test::putU32(id, rate);
    id.append(30 - id.size(), '\0');  // bit rates, block sizes and framing flag
    return id;
}

std::string vorbisFile(int channels, std::uint32_t rate, std::uint64_t frames) {
    // Positions run 0, 0, half, full, so a reader that stopped at the first audio page would
    // report half the length.
    return page({.flags = 0x02, .body = identification(channels, rate)}) + page({.body = "setup headers"}) +
           page({.granule = frames / 2, .body = "audio"}) + page({.flags = 0x04, .granule = frames, .body = "audio"});
}

struct OggCase {
    const char* name;
    std::string bytes;
    int channels;  // 0: the file is refused
    std::size_t frames;
    const char* logFragment;  // in the warning of a refused file
};

std::vector<OggCase> cases() {
    const std::string good = vorbisFile(1, 22050, 44100);
    // A good file followed by the first page of another stream; only the different serial and the
    // begin flag tell it apart.
    const std::string twoStreams = good + page({.flags = 0x02, .serial = 78, .body = identification(1, 22050)});
    // A page whose last packet goes on past it says no position (all ones); the length is the last one said.
    const std::string openEnded = good + page({.granule = ~std::uint64_t{0}, .body = "continued"});
    // The fixed part of a page header takes 27 bytes, so index 27 is the first segment length. It
    // goes from 1 to 200 while a single body byte follows.
    std::string hugeSegment = page({.body = "x"});
    hugeSegment[27] = static_cast<char>(200);  // the segment table promises more than the file holds
    // The cuts are measured from the end of the good file. Taking off 3 bytes leaves 2 of the last
    // page's 5 body bytes; the other cut drops the whole last page and puts 10 bytes back, less
    // than its fixed header.
    return {
        {"mono", good, 1, 44100, ""},
        {"stereo at 44.1 kHz", vorbisFile(2, 44100, 1000), 2, 1000, ""},
        {"a last page without a position", openEnded, 1, 44100, ""},
        {"empty file", "", 0, 0, "not an Ogg file"},
        {"a WAV file", engine_test::makeWav({}), 0, 0, "not an Ogg file"},
        {"cut inside a page", good.substr(0, good.size() - 3), 0, 0, "truncated"},
        {"cut inside the page header", good.substr(0, good.size() - page({.body = "audio"}).size() + 10), 0, 0,
         "no Ogg page"},
        {"segment table past the end", vorbisFile(1, 22050, 10) + hugeSegment, 0, 0, "truncated"},
        {"first page does not begin a stream", page({.body = identification(1, 22050)}), 0, 0, "does not begin"},
        {"not Vorbis", page({.flags = 0x02, .body = "OpusHead" + std::string(30, '\0')}), 0, 0, "not Vorbis"},
        {"identification cut short", page({.flags = 0x02, .body = identification(1, 22050).substr(0, 20)}), 0, 0,
         "not Vorbis"},
        {"Vorbis version 1", page({.flags = 0x02, .body = identification(1, 22050, 1)}), 0, 0, "Vorbis version 1"},
        {"six channels", vorbisFile(6, 22050, 100), 0, 0, "6 channels"},
        {"sample rate 0", vorbisFile(1, 0, 100), 0, 0, "sample rate 0"},
        {"two streams", twoStreams, 0, 0, "more than one stream"},
        {"no samples", vorbisFile(1, 22050, 0), 0, 0, "no samples"},
        {"a forged length", vorbisFile(1, 22050, std::uint64_t{1} << 40), 0, 0, "frames"},
    };
}

TEST(AudioOggVorbis, ReadsTheLengthFromThePagesOrRefusesWithAReason) {
    for (const OggCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a warning from an earlier file cannot satisfy this one.
        engine::LogCapture log;
        const engine::AudioClip clip = engine::parseOggVorbis(c.bytes, "audio/Music/x.ogg");
        EXPECT_EQ(clip.path, "audio/Music/x.ogg");
        if (c.channels == 0) {
            EXPECT_TRUE(clip.empty());
            EXPECT_TRUE(log.contains("cannot read 'audio/Music/x.ogg'"));
            EXPECT_TRUE(log.contains(c.logFragment)) << "expected the warning to say: " << c.logFragment;
            continue;
        }
        EXPECT_TRUE(clip.streamed());
        EXPECT_TRUE(clip.samples.empty());  // nothing is decoded up front
        // The compressed bytes are kept exactly as given, since a streamed clip is decoded from
        // them later.
        EXPECT_EQ(clip.vorbis, c.bytes);
        EXPECT_EQ(clip.channels, c.channels);
        EXPECT_EQ(clip.frameCount(), c.frames);
        EXPECT_DOUBLE_EQ(clip.duration(), static_cast<double>(c.frames) / clip.sampleRate);
    }
}

TEST(AudioOggVorbis, ClipsAreReadAsTheirFirstBytesSay) {
    // The extensions are wrong on purpose: Ogg bytes under a .wav name and WAV bytes under an .ogg
    // name. 22050 frames at a rate of 22050 make exactly one second.
    const engine::AudioClip ogg = engine::parseClip(vorbisFile(1, 22050, 22050), "audio/a.wav");
    EXPECT_TRUE(ogg.streamed());
    EXPECT_DOUBLE_EQ(ogg.duration(), 1.0);
    const engine::AudioClip wav = engine::parseClip(engine_test::makeWav({}), "audio/b.ogg");
    EXPECT_FALSE(wav.streamed());
    EXPECT_EQ(wav.frameCount(), 800u);
}

}  // namespace
