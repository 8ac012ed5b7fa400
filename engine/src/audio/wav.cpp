/*
 * Reads 16-bit PCM WAV bytes into a clip. A single walk over the chunks, layoutOf(), finds the
 * format and the samples or words a fault; wavFault() returns just that fault, while parseWav()
 * copies the samples or falls back to a silent clip. The bounds and format checks happen in the
 * walk, so the copy relies on them and must not run when a fault is set.
 */
#include <bit>
#include <cstring>
#include <optional>

#include "audio/unreadable_clip.h"
#include "engine/audio_clip.h"

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "samples are copied from the file as they are");

constexpr std::uint16_t kFormatPcm = 1;
constexpr int kMaxSampleRate = 384000;

// The caller makes sure that four bytes exist at `at`. The top byte is widened to unsigned before
// its shift, as a value of 128 or more would otherwise reach the sign bit of an int.
std::uint32_t readU32(std::string_view b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t readU16(std::string_view b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Empty string when the format is one we play, else why not.
std::string checkFormat(const Format& f) {
    if (f.tag != kFormatPcm) return "format " + std::to_string(f.tag) + " is not PCM";
    if (f.bitsPerSample != 16) return std::to_string(f.bitsPerSample) + "-bit samples (only 16-bit is played)";
    if (f.channels != 1 && f.channels != 2) return std::to_string(f.channels) + " channels (only mono or stereo)";
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate) return "sample rate " + std::to_string(f.sampleRate);
    // Two bytes per sample: 2 for mono, 4 for stereo. Passing this also means blockAlign is not
    // zero, which layoutOf() needs when it divides by it.
    if (f.blockAlign != f.channels * 2) return "block size " + std::to_string(f.blockAlign);
    return {};
}

// Walks the chunks up to the samples: the data chunk's place and the format, or why there are none.
struct Layout {
    Format format;
    std::size_t dataAt = 0, dataSize = 0;
    std::string fault;
};

Layout layoutOf(std::string_view bytes) {
    Layout layout;
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        layout.fault = "not a RIFF/WAVE file";
        return layout;
    }
    // Stays empty until a format chunk has passed its checks, which is how a data chunk that comes
    // too early is noticed.
    std::optional<Format> format;
    // The first chunk follows "RIFF", a four-byte size and "WAVE". That size is not read; the real
    // length of the bytes sets the bounds.
    std::size_t at = 12;
    // Chunks are walked in 64-bit arithmetic so that a forged size cannot wrap around.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = readU32(bytes, at + 4);
        const std::uint64_t body = at + 8;
        if (body + size > bytes.size()) {
            layout.fault = "chunk '" + std::string(id) + "' is truncated";
            return layout;
        }
        if (id == "fmt ") {
            // The fields read below end at byte 16; a longer chunk is accepted and its extra bytes
            // are skipped.
            if (size < 16) {
                layout.fault = "the format chunk is too short";
                return layout;
            }
            Format f;
            f.tag = readU16(bytes, body);
            f.channels = readU16(bytes, body + 2);
            f.sampleRate = readU32(bytes, body + 4);
            f.blockAlign = readU16(bytes, body + 12);
            f.bitsPerSample = readU16(bytes, body + 14);
            if (std::string why = checkFormat(f); !why.empty()) {
                layout.fault = std::move(why);
                return layout;
            }
            format = f;
        } else if (id == "data") {
            // The order matters: without a format there is no block size to divide by, and a size
            // of 0 passes the division and is caught last.
            if (!format)
                layout.fault = "the data chunk comes before the format chunk";
            else if (size % format->blockAlign != 0)
                layout.fault = "the data chunk ends inside a sample frame";
            else if (size == 0)
                layout.fault = "no samples";
            // The place and size are filled in even beside a fault, so callers have to look at the
            // fault first.
            if (format) layout.format = *format;
            layout.dataAt = static_cast<std::size_t>(body);
            layout.dataSize = static_cast<std::size_t>(size);
            return layout;
        }
        // A chunk of 5 bytes whose body starts at 20 ends at 25, and the next header is read at
        // 26.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    // Reached when fewer than 8 bytes remain, too few for another chunk header.
    layout.fault = format ? "no data chunk" : "no format chunk";
    return layout;
}

}  // namespace

std::string wavFault(std::string_view bytes) {
    return layoutOf(bytes).fault;
}

AudioClip parseWav(std::string_view bytes, const std::string& path) {
    const Layout layout = layoutOf(bytes);
    if (!layout.fault.empty()) return unreadableClip(path, layout.fault);
    AudioClip clip;
    clip.path = path;
    clip.sampleRate = static_cast<int>(layout.format.sampleRate);
    clip.channels = layout.format.channels;
    // Two bytes a sample, channels interleaved: 400 bytes of stereo give 200 values, or 100
    // frames. The size is a multiple of the block size, so the halving is exact.
    clip.samples.resize(layout.dataSize / 2);
    // WAV is little-endian, as is every machine we build for (checked at the top).
    std::memcpy(clip.samples.data(), bytes.data() + layout.dataAt, layout.dataSize);
    return clip;
}

}  // namespace engine
