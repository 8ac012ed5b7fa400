/*
 * Keeps the latest kMaxEvents events, dropping the oldest when full.
 */
#include "engine/audio_device.h"

namespace engine {

void RecordingAudioDevice::submit(const AudioEvent& event, const AudioChannel&) {
    if (_log.size() == kMaxEvents) _log.pop_front();
    _log.push_back(event);
}

}  // namespace engine
