#pragma once
// Builds small WAV files in memory for the audio tests, so that no binary fixture is checked in.
#include <cstdint>
#include <optional>
#include <string>

namespace engine_test {

inline void putU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void putU16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t frames = 800;
    std::string extraChunkBeforeData;            // a whole chunk, header included
    std::optional<std::int16_t> constantSample;  // every sample this value instead of the pattern below
};

// Sample k of channel c is k + 1000 c (or the constant sample), so decoded data can be checked.
inline std::string makeWav(const WavSpec& w) {
    const std::uint16_t bytesPerSample = w.bitsPerSample / 8;
    std::string data;
    for (std::uint32_t k = 0; k < w.frames; ++k)
        for (std::uint16_t c = 0; c < w.channels; ++c) {
            const auto v =
                static_cast<std::uint16_t>(w.constantSample.value_or(static_cast<std::int16_t>(k + 1000 * c)));
            if (bytesPerSample == 2)
                putU16(data, v);
            else
                data.push_back(static_cast<char>(v & 0xFF));
        }
    std::string body = "WAVE";
    body += "fmt ";
    putU32(body, 16);
    putU16(body, w.format);
    putU16(body, w.channels);
    putU32(body, w.sampleRate);
    putU32(body, w.sampleRate * w.channels * bytesPerSample);
    putU16(body, static_cast<std::uint16_t>(w.channels * bytesPerSample));
    putU16(body, w.bitsPerSample);
    body += w.extraChunkBeforeData;
    body += "data";
    putU32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    putU32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// A mono 8 kHz clip of `frames` frames, the sounds most tests play.
inline std::string wavOfFrames(std::uint32_t frames) {
    WavSpec spec;
    spec.frames = frames;
    return makeWav(spec);
}

}  // namespace engine_test
