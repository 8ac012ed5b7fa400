// The WAV reader: any bytes give a clip or an empty one, and a clip's samples fit what it says.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio_clip.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::AudioClip clip =
        engine::parseWav(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wav");
    if (!clip.empty() && (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0 ||
                          clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0))
        std::abort();
    return 0;
}
