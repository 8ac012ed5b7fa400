#pragma once
// Every sound the game ships, by its path under assets/audio/.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "synth/buffer.h"

namespace synth {

struct SoundFile {
    std::string path;                  // relative to assets/audio/
    std::function<Channels()> render;  // one channel for an effect, two for the music
    int rate = kSampleRate;            // made and written at this rate
};

const std::vector<SoundFile>& catalogue();

// Renders and writes every sound under `folder`; false when any file could not be written.
bool writeAll(const std::filesystem::path& folder);

}  // namespace synth
