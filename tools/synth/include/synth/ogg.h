#pragma once
// Ogg Vorbis output for the music: the tracks are long enough that the game streams them from the
// compressed file instead of holding their samples. The encoding is reproducible: the same samples
// give the same bytes on one kind of machine (a fixed stream serial number, no dates); libvorbis's
// float rounding differs between x86-64 and arm64, where the check of the generated assets compares
// the decoded samples instead.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "synth/buffer.h"

namespace synth {

// The complete file of `samples` (16-bit steps, `channels` of them interleaved frame by frame) at
// `sampleRate`; empty when the encoder refuses the settings or the samples are not whole frames.
// `quality` is Vorbis's own scale, -0.1 (smallest) to 1.0.
std::string encodeOggVorbis(const std::vector<std::int16_t>& samples, int sampleRate, float quality, int channels = 1);

// Writes the channels (of equal length) as one file, making its folder; false (with a log line
// naming the path) when it cannot.
bool writeOggVorbis(const std::filesystem::path& path, const Channels& c);

}  // namespace synth
