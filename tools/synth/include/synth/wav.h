#pragma once
// RIFF/WAVE output: 16-bit PCM, mono.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "synth/buffer.h"

namespace synth {

// Rounds to the nearest 16-bit step; anything outside [-1, 1] is clipped.
std::vector<std::int16_t> quantize(const Buffer& b);

// The complete file: 44-byte header, then the samples little-endian.
std::string encodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes `bytes` as the whole file, making its folder; false (with a log line naming the path) when
// it cannot.
bool writeFile(const std::filesystem::path& path, const std::string& bytes);

// Writes the file, making its folder; false (with a log line naming the path) when it cannot.
bool writeWav(const std::filesystem::path& path, const Buffer& b);

}  // namespace synth
