#pragma once
// Sound clips under assets/, shared by every channel that plays them: 16-bit PCM WAV files, decoded
// once, and Ogg Vorbis files (the music), kept compressed for the device to stream while they play,
// with only their length read up front. A clip that cannot be read is empty: it plays as silence,
// never crashes.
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
    std::vector<std::int16_t> samples;  // interleaved when stereo; none for a streamed clip
    std::string vorbis;                 // a streamed clip's whole Ogg Vorbis file
    std::size_t vorbisFrames = 0;       // its length, from the stream's last page

    bool streamed() const { return !vorbis.empty(); }
    bool empty() const { return samples.empty() && vorbis.empty(); }
    std::size_t frameCount() const {
        if (streamed()) return vorbisFrames;
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double duration() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decodes a RIFF/WAVE file of 16-bit PCM, mono or stereo. Anything else (not RIFF, truncated,
// another sample format) logs a warning naming `path` and gives an empty clip with that path.
AudioClip parseWav(std::string_view bytes, const std::string& path);
// Why parseWav would refuse the bytes, or empty text when it reads them.
std::string wavFault(std::string_view bytes);

// Reads the header and the page structure of an Ogg Vorbis file of one mono or stereo stream without
// decoding it: the clip keeps the bytes, its rate, channels and length. Anything else (not Ogg, not
// Vorbis, truncated pages, more than one stream, no length) logs a warning naming `path` and gives
// an empty clip with that path.
AudioClip parseOggVorbis(std::string bytes, const std::string& path);
// Why parseOggVorbis would refuse the bytes, or empty text when it reads them.
std::string oggVorbisFault(const std::string& bytes);

// A clip from a file's bytes, WAV or Ogg Vorbis as its first bytes say.
AudioClip parseClip(std::string bytes, const std::string& path);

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
