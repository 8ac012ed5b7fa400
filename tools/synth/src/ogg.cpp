#include "synth/ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "engine/log.h"
#include "synth/wav.h"

namespace synth {
namespace {

// Any fixed number serves: it only has to stay the same from one run of the tool to the next.
constexpr int kStreamSerial = 0x7a4d3421;
// Vorbis's lowest quality, -0.1 (about 28 kbit/s for a stereo 22 kHz track): its stereo coupling
// codes the narrow side of the mix for little, so the three stereo tracks take less room than they
// did mono at quality 0.1, and the square waves and drums keep their edge. At 44.1 kHz the same
// quality costs 40 % more, which the asset pack has no room for.
constexpr float kMusicQuality = -0.1f;
constexpr int kBlockFrames = 4096;

// Everything libvorbis needs for one stream, released in the reverse order of its set-up.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool started = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Hands every finished block to the stream and appends the pages that fill up.
void drain(Encoder& e, std::string& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0) appendPage(out, page);
        }
    }
}

}  // namespace

std::string encodeOggVorbis(const std::vector<std::int16_t>& samples, int sampleRate, float quality, int channels) {
    Encoder e;
    if (channels < 1 || samples.size() % static_cast<std::size_t>(channels) != 0) return {};
    if (vorbis_encode_init_vbr(&e.info, channels, sampleRate, quality) != 0) return {};
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kStreamSerial);
    e.started = true;

    std::string out;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end a page of their own, so that audio starts on a fresh one.
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);

    const auto width = static_cast<std::size_t>(channels);
    const std::size_t totalFrames = samples.size() / width;
    for (std::size_t at = 0; at < totalFrames; at += kBlockFrames) {
        const std::size_t frames = std::min<std::size_t>(kBlockFrames, totalFrames - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(frames));
        // The 16-bit steps, not the float render: the bytes depend on the quantized samples only.
        for (std::size_t i = 0; i < frames; ++i)
            for (std::size_t c = 0; c < width; ++c)
                buffer[c][i] = static_cast<float>(samples[(at + i) * width + c]) / 32768.0f;
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(frames));
        drain(e, out);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);
    return out;
}

bool writeOggVorbis(const std::filesystem::path& path, const Channels& c) {
    std::vector<std::int16_t> interleaved;
    if (!c.empty()) {
        std::vector<std::vector<std::int16_t>> sides;
        for (const Buffer& b : c) sides.push_back(quantize(b));
        const std::size_t frames = sides.front().size();
        interleaved.reserve(frames * sides.size());
        for (std::size_t i = 0; i < frames; ++i)
            for (const auto& side : sides) interleaved.push_back(i < side.size() ? side[i] : 0);
    }
    const std::string bytes =
        encodeOggVorbis(interleaved, sampleRate(), kMusicQuality, std::max(1, static_cast<int>(c.size())));
    if (bytes.empty()) {
        engine::log::error("synth: the Vorbis encoder refused '" + path.string() + "'");
        return false;
    }
    return writeFile(path, bytes);
}

}  // namespace synth
