#pragma once
// Sound clips: 16-bit PCM WAV files under assets/, decoded once and shared by every channel that
// plays them. A clip that cannot be read is empty (no samples): it plays as silence, never crashes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect.h"

namespace engine {

struct AudioClip {
    std::string path;                   // relative to assets/, as authored
    int sampleRate = 0;                 // frames per second
    int channels = 0;                   // 1 mono, 2 stereo
    std::vector<std::int16_t> samples;  // interleaved when stereo

    bool empty() const { return samples.empty(); }
    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double duration() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decodes a RIFF/WAVE file of 16-bit PCM, mono or stereo. Anything else (not RIFF, truncated,
// another sample format) logs a warning naming `path` and gives an empty clip with that path.
AudioClip parseWav(std::string_view bytes, const std::string& path);
// Why parseWav would refuse the bytes, or empty text when it reads them.
std::string wavFault(std::string_view bytes);

// A clip named in authored data by its path under assets/ ("audio/coin.wav"), or null for none.
// Reading it checks that the file exists; the clip is decoded through the world's clip cache when
// first played, and later copies share it.
struct AudioClipRef {
    std::string path;
    AudioClipPtr clip;

    bool empty() const { return path.empty(); }
};

template <>
struct FieldTraits<AudioClipRef> {
    static void read(const Json& j, AudioClipRef& v, RefResolver& r);
    static Json write(const AudioClipRef& v) { return v.empty() ? Json() : Json(v.path); }
};

}  // namespace engine
