/*
 * Stands in for a sound output until a future delivers it, then forwards calls to it. The first
 * update() that finds the future ready runs take(), which replays the sounding channels into the
 * new output. Together _taken and _output tell three states apart: still opening, taken with an
 * output, and taken with none, when calls have no effect.
 */
#include "audio/pending_audio_device.h"

#include <chrono>

namespace engine {

PendingAudioDevice::PendingAudioDevice(std::future<OpenedAudio> opening, std::function<void()> finishOpening)
    : _opening(std::move(opening)), _finishOpening(std::move(finishOpening)) {}

PendingAudioDevice::~PendingAudioDevice() {
    finishOpening();  // before the output the opening may still hold goes with this device
}

// Reached from both take() and the destructor; emptying the function makes the second call do
// nothing.
void PendingAudioDevice::finishOpening() {
    if (!_finishOpening) return;
    _finishOpening();
    _finishOpening = nullptr;
}

void PendingAudioDevice::submit(const AudioEvent& event, const AudioChannel& channel) {
    // Before the output arrives the channel's own record is enough: what still sounds then is started.
    if (_output) _output->submit(event, channel);
}

void PendingAudioDevice::update(const std::vector<const AudioChannel*>& channels) {
    // A zero wait only polls, so no frame blocks. _taken is tested first because get() leaves the
    // future without a state, and waiting on it again would be undefined.
    if (!_taken && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) take(channels);
    if (_output) _output->update(channels);
}

void PendingAudioDevice::closeChannel(int channel) {
    if (_output) _output->closeChannel(channel);
}

bool PendingAudioDevice::convertsClips() const {
    if (!_taken) return true;
    return _output && _output->convertsClips();
}

void PendingAudioDevice::prepare(const AudioClipPtr& clip) {
    if (_output)
        _output->prepare(clip);
    else if (!_taken)
        _toPrepare.push_back(clip);
}

void PendingAudioDevice::setPaused(bool paused) {
    // The base class is told even while there is no output, since take() asks paused() to pass the
    // state on.
    AudioDevice::setPaused(paused);
    if (_output) _output->setPaused(paused);
}

void PendingAudioDevice::waitForOpening() const {
    if (!_taken) _opening.wait();
}

void PendingAudioDevice::take(const std::vector<const AudioChannel*>& channels) {
    OpenedAudio opened = _opening.get();
    _taken = true;
    finishOpening();
    for (const LogLine& line : opened.lines) log::write(line.level, line.text);
    _output = std::move(opened.device);
    std::vector<AudioClipPtr> toPrepare;
    // Emptied before the null check, so the queued clips are let go even when no output could be
    // opened.
    toPrepare.swap(_toPrepare);
    if (!_output) return;
    if (_output->convertsClips())
        for (const AudioClipPtr& clip : toPrepare) _output->prepare(clip);
    if (paused()) _output->setPaused(true);
    for (const AudioChannel* channel : channels) {
        AudioEvent play;
        play.kind = AudioEventKind::Play;
        play.channel = channel->id;
        // Elements of a set stay where they are as others are added, and a repeated name yields
        // the one already stored.
        play.source = *_names.insert(channel->sourceName).first;
        // The channel's own clip comes first, then its one-shots, as they were started.
        for (const AudioVoice& voice : channel->voices) {
            describePlayedVoice(play, *channel, voice, voice.clip ? std::string_view(voice.clip->path) : "");
            _output->submit(play, *channel);
        }
        // Sent after the channel's plays, so that there are voices for the pause to act on.
        if (channel->paused()) {
            AudioEvent pause;
            pause.kind = AudioEventKind::Pause;
            pause.channel = channel->id;
            pause.source = play.source;
            _output->submit(pause, *channel);
        }
    }
}

}  // namespace engine
