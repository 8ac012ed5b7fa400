// The Ogg Vorbis reader: any bytes give a streamed clip or an empty one, and a clip's header and length
// are within what the mixer can play.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio_clip.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::AudioClip clip = engine::parseOggVorbis(bytes, "fuzz.ogg");
    if (!clip.empty() && (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0 || clip.frameCount() == 0 ||
                          clip.vorbis != bytes || !clip.samples.empty()))
        std::abort();
    return 0;
}
