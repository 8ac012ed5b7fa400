/*
 * Turns a float buffer into a mono 16-bit WAV file: quantize makes the integer samples, encodeWav
 * puts the header before them in memory, and writeFile stores the bytes. The Ogg writer shares
 * quantize and writeFile.
 */
#include "synth/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/log.h"

namespace synth {
namespace {

// Shifting out the low byte first gives little-endian output whatever the host's byte order:
// 0x12345678 becomes 78 56 34 12.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::vector<std::int16_t> quantize(const Buffer& b) {
    std::vector<std::int16_t> out(b.size());
    std::transform(b.begin(), b.end(), out.begin(), [](float x) {
        // Clamping comes before scaling, as 1.5 would give about 49151, beyond 16 bits. Full scale
        // maps to ±32767, so -32768 does not occur.
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

std::string encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 of the 44 header bytes plus
    // the data.
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, kChannels);
    putU32(out, static_cast<std::uint32_t>(sampleRate));
    putU32(out, static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
    putU16(out, kBlockAlign);
    putU16(out, kBits);
    out += "data";
    putU32(out, dataBytes);
    // The cast keeps the two's complement bits, so -1 is written as FF FF.
    for (std::int16_t s : samples) putU16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    // With ec, a failure here does not throw; if the directory is still absent, opening the file
    // fails.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Writing to a stream that failed to open does nothing and leaves its error state set, so this
    // one test covers the open as well.
    if (!file) {
        engine::log::error("synth: cannot write '" + path.string() + "'");
        return false;
    }
    return true;
}

bool writeWav(const std::filesystem::path& path, const Buffer& b) {
    return writeFile(path, encodeWav(quantize(b), sampleRate()));
}

}  // namespace synth
