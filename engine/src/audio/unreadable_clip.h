#pragma once
// What every clip reader gives for a file it cannot play: a warning naming the file and why, and an
// empty clip with the file's path, which plays as silence.
#include <string>

#include "engine/audio_clip.h"
#include "engine/log.h"

namespace engine {

inline AudioClip unreadableClip(const std::string& path, const std::string& why) {
    log::warning("Audio: cannot read '" + path + "': " + why + "; it plays as silence");
    AudioClip empty;
    empty.path = path;
    return empty;
}

}  // namespace engine
