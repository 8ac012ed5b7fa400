/*
 * Turns a component's play, stop and volume calls into voices on the one AudioChannel it owns.
 * onCreate opens that channel with the AudioSystem and onDestroy closes it; outside that span
 * _system is null and the calls make no sound. A play request is checked, made into an AudioVoice
 * and handed to the system's start, which decides its place among the channel's voices. Volume is
 * held twice, in the reflected field and in the channel, and setVolume keeps the two equal.
 */
#include <algorithm>
#include <cmath>

#include "engine/assert.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

void AudioSource::reflect(TypeBuilder& t) {
    t.field("clip", &AudioSource::_clip);
    t.field("loop", &AudioSource::_loop);
    t.field("volume", &AudioSource::_volume);
    t.field("playOnAwake", &AudioSource::_playOnAwake);
    t.field("maxOneShots", &AudioSource::_maxOneShots);
    t.field("pausesWithGame", &AudioSource::_pausesWithGame);
}

void AudioSource::onCreate() {
    // Authored volumes outside 0..1 are clamped like set ones (the reader refuses what is not a number).
    _volume = std::clamp(_volume, 0.0f, 1.0f);
    _channel.volume = _volume;
    // The settings and the source's name go in before openChannel, which reserves room for voices
    // from the one-shot limit and keeps the name for later events.
    setMaxOneShots(_maxOneShots);
    setPausesWithGame(_pausesWithGame);
    _system = world().system<AudioSystem>();
    ENGINE_ASSERT(_system != nullptr);
    _channel.sourceName = object().name();
    if (_system) _system->openChannel(_channel);
}

// Nothing here remembers an earlier enabling. Since onDisable stops every voice, a source that is
// switched off and on again starts its clip from the beginning.
void AudioSource::onEnable() {
    if (_playOnAwake && !_clip.empty()) play();
}

void AudioSource::onDisable() {
    // The check for voices keeps a silent source from sending the device a Stop event.
    if (_system && !_channel.voices.empty()) _system->stopAll(_channel);
}

void AudioSource::onDestroy() {
    if (_system) _system->closeChannel(_channel);
    _system = nullptr;
}

bool AudioSource::canPlay(const char* what) const {
    if (!_system) return false;  // not created yet, or already gone
    if (!isActiveAndEnabled()) {
        log::warning("AudioSource '" + object().name() + "': " + what + " on a disabled or inactive source is ignored");
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (_clip.empty()) {
        log::warning("AudioSource '" + object().name() + "': play without a clip");
        return;
    }
    AudioVoice voice;
    // A clip reference may hold only its path, when the clip was not decoded at the time it was
    // read. The system then decodes it, or returns the copy it already has.
    voice.clip = _clip.clip ? _clip.clip : _system->clip(_clip.path);
    voice.loop = _loop;
    _system->start(_channel, std::move(voice));
}

void AudioSource::stop() {
    if (_system && !_channel.voices.empty()) _system->stopAll(_channel);
}

bool AudioSource::isPlaying() const {
    // start puts the channel's own clip at the front, so a one-shot in that place means there is
    // no such clip. One-shots alone do not count as playing.
    if (!_system || _channel.voices.empty() || _channel.voices.front().oneShot) return false;
    return _channel.voices.front().soundsAt(_system->clockOf(_channel));
}

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale, float pan) {
    if (clip.empty()) {
        log::warning("AudioSource '" + object().name() + "': one-shot without a clip");
        return;
    }
    // The system is used on the next line to find the clip, before the other overload makes its
    // own check.
    if (!_system) return;
    playOneShot(clip.clip ? clip.clip : _system->clip(clip.path), volumeScale, pan);
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale, float pan) {
    if (!canPlay("playOneShot")) return;
    if (!clip) {
        log::warning("AudioSource '" + object().name() + "': one-shot without a clip");
        return;
    }
    // Checked before the clamps, because std::clamp lets a NaN through. Finite values are brought
    // into range: a scale of 1.5 becomes 1, a pan of -2 becomes -1.
    if (!std::isfinite(volumeScale) || !std::isfinite(pan)) {
        log::error("AudioSource '" + object().name() + "': refused a one-shot volume or pan that is not finite");
        return;
    }
    AudioVoice voice;
    voice.clip = clip;
    voice.volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    voice.pan = std::clamp(pan, -1.0f, 1.0f);
    voice.oneShot = true;
    _system->start(_channel, std::move(voice));
}

void AudioSource::setVolume(float volume) {
    if (!std::isfinite(volume)) {
        log::error("AudioSource '" + object().name() + "': refused a volume that is not finite");
        return;
    }
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.4 at full volume sends no event. Before onCreate
    // the value is only stored, and onCreate copies it to the channel.
    const bool changed = clamped != _channel.volume;
    _volume = clamped;
    _channel.volume = clamped;
    if (changed && _system) _system->volumeChanged(_channel);
}

}  // namespace engine
