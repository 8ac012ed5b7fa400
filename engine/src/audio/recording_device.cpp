/*
 * Keeps the latest events in a buffer of fixed capacity, which the recording device fills with
 * everything submitted to it.
 */
#include "engine/audio_device.h"

namespace engine {

AudioEventLog::AudioEventLog(std::size_t capacity) : _capacity(capacity) {
    _events.reserve(capacity);
}

void AudioEventLog::push(const AudioEvent& event) {
    if (_events.size() < _capacity) {
        _events.push_back(event);
        return;
    }
    // With capacity 3, the fourth event replaces slot 0 and _oldest becomes 1, the next to go.
    _events[_oldest] = event;
    _oldest = (_oldest + 1) % _capacity;
}

void AudioEventLog::clear() {
    _events.clear();
    _oldest = 0;
}

void RecordingAudioDevice::submit(const AudioEvent& event, const AudioChannel&) {
    _log.push(event);
}

}  // namespace engine
