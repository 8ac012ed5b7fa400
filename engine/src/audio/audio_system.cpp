/*
 * Keeps the open channels and their voices, and reports each change to the audio device as an
 * event. Sources register a channel, then start, stop or change its voices; physicsStep holds or
 * resumes channels with the game's time scale, drops voices that have ended and passes the device
 * the current list. In each channel the looping or single main clip comes first and the one-shots
 * follow in starting order, which other code relies on. Clips and names are cached here, so
 * repeated playing reuses them.
 */
#include <algorithm>

#include "engine/assert.h"
#include "engine/audio.h"
#include "engine/log.h"

namespace engine {
namespace {
constexpr int kRoomForUnlimitedOneShots = 8;
}  // namespace

// The end is exclusive: a 2.5 second clip started at 10.0 sounds at 12.4 but no longer at 12.5. A
// looping voice has no end, and a missing or empty clip does not sound at all.
bool AudioVoice::soundsAt(double now) const {
    if (!clip || clip->empty()) return false;
    return loop || now < startedAt + clip->duration();
}

// Events are recorded until setDevice puts another device in place.
AudioSystem::AudioSystem(World& world) : _world(world), _device(std::make_unique<RecordingAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

// Only files that were found are remembered. A missing one is looked up again at the next call.
bool AudioSystem::clipFileExists(const std::string& path) const {
    if (_existingFiles.contains(path)) return true;
    if (!_world.assets().contains(path)) return false;
    _existingFiles.insert(path);
    return true;
}

bool AudioSystem::prepare(const std::string& path) {
    if (!clipFileExists(path)) {
        log::warning("Audio: no clip file '" + path + "' under assets; it plays as silence");
        return false;
    }
    // Decoding ahead of time happens only for a device that converts clips. With others the clip
    // is decoded when it is first needed.
    if (_device->convertsClips()) _device->prepare(clip(path));
    return true;
}

// Looks in the cache without loading, so null means "not decoded yet", not "no such file".
AudioClipPtr AudioSystem::decodedClip(const std::string& path) const {
    const auto found = _clips.find(path);
    return found == _clips.end() ? nullptr : found->second;
}

AudioClipPtr AudioSystem::clip(const std::string& path) {
    if (auto found = _clips.find(path); found != _clips.end()) return found->second;
    AudioClip decoded;
    if (std::optional<std::string> bytes = _world.assets().readFile(path)) {
        decoded = parseClip(std::move(*bytes), path);
    } else {
        log::warning("Audio: no clip file '" + path + "' under assets; it plays as silence");
        // The empty clip goes into the cache like a real one, so the file is tried and this
        // warning given once per path.
        decoded.path = path;
    }
    auto shared = std::make_shared<const AudioClip>(std::move(decoded));
    _clips.emplace(path, shared);
    keptName(shared->path);
    return shared;
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    ENGINE_ASSERT(device != nullptr);
    if (device) _device = std::move(device);
}

const AudioEventLog& AudioSystem::log() const {
    // Gives callers a valid empty log to refer to when the device in use does not record.
    static const AudioEventLog none(0);
    const auto* recorder = dynamic_cast<const RecordingAudioDevice*>(_device.get());
    return recorder ? recorder->log() : none;
}

// The view returned points to the string held in _names, not to the argument, so an event does not
// depend on the source's own string staying alive.
std::string_view AudioSystem::keptName(const std::string& name) {
    auto found = _names.find(name);
    if (found == _names.end()) found = _names.insert(name).first;
    return *found;
}

void AudioSystem::openChannel(AudioChannel& channel) {
    channel.id = _nextChannelId++;
    // Kept now, with room for the voices the channel may hold, so that playing allocates nothing.
    keptName(channel.sourceName);
    // A channel without a limit has room for a few at once (a jump's sounds over the rolling loop).
    const int oneShots = channel.maxOneShots > 0 ? channel.maxOneShots : kRoomForUnlimitedOneShots;
    // One place more than the one-shots, for the channel's own clip: a limit of 4 reserves 5.
    channel.voices.reserve(static_cast<std::size_t>(oneShots) + 1);
    // The address is kept until closeChannel, so the channel must not move or be destroyed while
    // it is open.
    _channels.push_back(&channel);
}

void AudioSystem::closeChannel(AudioChannel& channel) {
    // Stops first, so the device receives the Stop event while it still knows the channel.
    if (!channel.voices.empty()) stopAll(channel);
    std::erase(_channels, &channel);
    _device->closeChannel(channel.id);
}

// Voices are timed in real time, so a slowed game does not stretch a clip's length.
double AudioSystem::now() const {
    return _world.time().realTime;
}

AudioEvent AudioSystem::event(AudioEventKind kind, const AudioChannel& channel) {
    AudioEvent e;
    e.kind = kind;
    e.frame = _world.time().frameCount;
    e.realTime = _world.time().realTime;
    e.gameTime = _world.time().gameTime;
    e.channel = channel.id;
    e.source = keptName(channel.sourceName);
    return e;
}

// The order matters. Resuming comes first because it shifts the start of every voice present, and
// the new one must not be shifted. Room is made before the voice is added, so the limit is not
// exceeded. The event is filled in before the voice is moved into the list.
void AudioSystem::start(AudioChannel& channel, AudioVoice voice) {
    // Something new to hear on a held channel: the game has started it, so the channel goes on.
    if (channel.paused()) resume(channel);
    if (voice.oneShot) makeRoomForOneShot(channel);
    voice.startedAt = now();
    voice.id = _nextVoiceId++;
    AudioEvent e = event(AudioEventKind::Play, channel);
    describePlayedVoice(e, channel, voice, voice.clip ? keptName(voice.clip->path) : std::string_view());
    if (voice.oneShot) {
        channel.voices.push_back(std::move(voice));
    } else {
        // The channel's own clip replaces the one it had and stays first.
        std::erase_if(channel.voices, [](const AudioVoice& v) { return !v.oneShot; });
        channel.voices.insert(channel.voices.begin(), std::move(voice));
    }
    _device->submit(e, channel);
}

// Stops the oldest sounding one-shots until one more fits. With a limit of 3 and 3 sounding, one
// is stopped and the new voice makes 3 again. A limit of zero or less means no limit. One-shots
// that have ended are not counted.
void AudioSystem::makeRoomForOneShot(AudioChannel& channel) {
    if (channel.maxOneShots <= 0) return;
    const double t = now();
    for (;;) {
        // The voices keep their starting order, so the first one-shot still sounding is the oldest.
        auto oldest = channel.voices.end();
        int sounding = 0;
        for (auto v = channel.voices.begin(); v != channel.voices.end(); ++v) {
            if (!v->oneShot || !v->soundsAt(t)) continue;
            if (oldest == channel.voices.end()) oldest = v;
            ++sounding;
        }
        if (sounding < channel.maxOneShots) return;
        // The event takes the voice's id and clip name before the erase, which makes `oldest`
        // invalid.
        AudioEvent e = event(AudioEventKind::StopVoice, channel);
        e.voice = oldest->id;
        e.clipPath = oldest->clip ? keptName(oldest->clip->path) : std::string_view();
        channel.voices.erase(oldest);
        _device->submit(e, channel);
    }
}

void AudioSystem::followTimeScale(AudioChannel& channel, bool gameStands) {
    // Acts only when the channel's state differs from the game's, so a long pause sends one Pause
    // event rather than one per step.
    if (!channel.pausesWithGame || gameStands == channel.paused()) return;
    if (!gameStands) {
        resume(channel);
        return;
    }
    channel.pausedAt = now();
    _device->submit(event(AudioEventKind::Pause, channel), channel);
}

void AudioSystem::resume(AudioChannel& channel) {
    // Every voice picks up where it stood, as if started that much later.
    const double held = now() - channel.pausedAt;
    for (AudioVoice& v : channel.voices) v.startedAt += held;
    channel.pausedAt = -1.0;
    _device->submit(event(AudioEventKind::Resume, channel), channel);
}

void AudioSystem::stopAll(AudioChannel& channel) {
    channel.voices.clear();
    _device->submit(event(AudioEventKind::Stop, channel), channel);
}

void AudioSystem::volumeChanged(AudioChannel& channel) {
    AudioEvent e = event(AudioEventKind::Volume, channel);
    e.volume = channel.volume;
    _device->submit(e, channel);
}

void AudioSystem::physicsStep(float) {
    const bool gameStands = _world.time().timeScale == 0.0f;
    for (AudioChannel* c : _channels) {
        followTimeScale(*c, gameStands);
        // Each channel is asked for its own clock, because held and running channels are not at
        // the same point in time. This comes after followTimeScale, which may just have changed
        // that state.
        const double t = clockOf(*c);
        std::erase_if(c->voices, [t](const AudioVoice& v) { return !v.soundsAt(t); });
    }
    _updated.assign(_channels.begin(), _channels.end());  // keeps its storage: no allocation per frame
    _device->update(_updated);
}

}  // namespace engine
