#include <cstdint>
#include <string>

#include "audio/unreadable_clip.h"
#include "engine/audio_clip.h"

namespace engine {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;      // "OggS" up to the segment count
constexpr std::size_t kIdentificationBytes = 30;  // Vorbis's first header packet
constexpr std::uint8_t kFirstPage = 0x02;
constexpr int kMaxSampleRate = 384000;
// Longer than any track the game could ship (over six hours at 44.1 kHz), and it keeps a duration in
// frames far from overflowing anything that multiplies it.
constexpr std::uint64_t kMaxFrames = std::uint64_t{1} << 30;

std::uint64_t readLe(const std::string& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

struct Page {
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;  // for Vorbis: the frames decoded by the end of this page
    std::uint32_t serial = 0;
    std::size_t body = 0;  // where its data begins
    std::size_t bodySize = 0;
};

// The page at `at`, or why there is none. Sizes are summed in 64 bits: a forged segment table cannot
// wrap them around.
std::string readPage(const std::string& b, std::size_t at, Page& page) {
    if (b.size() - at < kPageHeaderBytes || b.compare(at, 4, "OggS") != 0)
        return "no Ogg page at byte " + std::to_string(at);
    if (b[at + 4] != 0) return "Ogg version " + std::to_string(static_cast<unsigned char>(b[at + 4]));
    page.flags = static_cast<std::uint8_t>(b[at + 5]);
    page.granule = readLe(b, at + 6, 8);
    page.serial = static_cast<std::uint32_t>(readLe(b, at + 14, 4));
    const std::size_t segments = static_cast<unsigned char>(b[at + 26]);
    if (b.size() - at - kPageHeaderBytes < segments) return "the page at byte " + std::to_string(at) + " is truncated";
    std::uint64_t size = 0;
    for (std::size_t s = 0; s < segments; ++s) size += static_cast<unsigned char>(b[at + kPageHeaderBytes + s]);
    page.body = at + kPageHeaderBytes + segments;
    if (size > b.size() - page.body) return "the page at byte " + std::to_string(at) + " is truncated";
    page.bodySize = static_cast<std::size_t>(size);
    return {};
}

// Walks the file's pages into `clip` (all but its bytes), or says why it cannot be played.
std::string readOggVorbis(const std::string& bytes, AudioClip& clip) {
    Page first;
    if (std::string why = readPage(bytes, 0, first); !why.empty()) return "not an Ogg file (" + why + ")";
    if (!(first.flags & kFirstPage)) return "the first Ogg page does not begin a stream";
    if (first.bodySize < kIdentificationBytes || bytes.compare(first.body, 7, "\x01vorbis") != 0)
        return "the stream is not Vorbis";
    const std::size_t id = first.body + 7;
    if (readLe(bytes, id, 4) != 0) return "Vorbis version " + std::to_string(readLe(bytes, id, 4));
    const auto channels = static_cast<int>(readLe(bytes, id + 4, 1));
    const std::uint64_t rate = readLe(bytes, id + 5, 4);
    if (channels != 1 && channels != 2) return std::to_string(channels) + " channels (only mono or stereo)";
    if (rate == 0 || rate > kMaxSampleRate) return "sample rate " + std::to_string(rate);

    // Every page in turn, to the last, whose position is the stream's length: the mixer decodes one
    // stream only, so a second one (a chained file) is refused here rather than cut off there.
    std::uint64_t frames = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        Page page;
        if (std::string why = readPage(bytes, at, page); !why.empty()) return why;
        if (page.serial != first.serial) return "more than one stream";
        if (page.granule != ~std::uint64_t{0}) frames = page.granule;  // all ones: no packet ends here
        at = page.body + page.bodySize;
    }
    if (frames == 0) return "no samples";
    if (frames > kMaxFrames) return "a length of " + std::to_string(frames) + " frames";

    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    clip.vorbisFrames = static_cast<std::size_t>(frames);
    return {};
}

}  // namespace

AudioClip parseOggVorbis(std::string bytes, const std::string& path) {
    AudioClip clip;
    if (const std::string fault = readOggVorbis(bytes, clip); !fault.empty()) return unreadableClip(path, fault);
    clip.path = path;
    clip.vorbis = std::move(bytes);
    return clip;
}

std::string oggVorbisFault(const std::string& bytes) {
    AudioClip clip;
    return readOggVorbis(bytes, clip);
}

AudioClip parseClip(std::string bytes, const std::string& path) {
    if (bytes.starts_with("OggS")) return parseOggVorbis(std::move(bytes), path);
    return parseWav(bytes, path);
}

}  // namespace engine
