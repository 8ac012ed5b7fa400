#pragma once
// Sound channels on scene objects (AudioSource) and the system that runs them (AudioSystem).
// Channels play in real time: the game's time scale does not pause them, only the game logic that
// starts and stops sounds follows it, unless a channel is authored to pause with the game: then it
// holds while the time scale is 0 and goes on from where it was. Muting is by volume, so a muted
// channel keeps its place.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_device.h"
#include "engine/behaviour.h"
#include "engine/world.h"

namespace engine {

class AudioSystem;

// A sound channel: its own clip (started by play(), looping or not) and one-shots over it.
// Authored fields: "clip" (path or null), "loop", "volume" (0..1), "playOnAwake", "maxOneShots" (a new
// one-shot past that many stops the oldest; 0: no limit), "pausesWithGame".
class AudioSource : public Behaviour {
    ENGINE_BEHAVIOUR(AudioSource)
public:
    static void reflect(TypeBuilder& t);

    // Starts the channel's own clip from the beginning (restarting it if it plays).
    void play();
    // Ends everything the channel plays, one-shots included.
    void stop();
    // Whether the channel's own clip sounds (one-shots do not count); a paused clip still does.
    bool isPlaying() const;
    // Plays `clip` once over whatever the channel plays, at volume × volumeScale (0..1), placed by
    // `pan` from -1 (left) through 0 (centre) to +1 (right); values outside are clamped.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f, float pan = 0.0f);
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f, float pan = 0.0f);

    const AudioClipRef& clip() const { return _clip; }
    // Takes effect at the next play(); what plays now goes on.
    void setClip(const AudioClipRef& clip) { _clip = clip; }
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    float volume() const { return _volume; }
    // Values outside 0..1 are clamped; a value that is not finite is logged and refused.
    void setVolume(float volume);
    bool playOnAwake() const { return _playOnAwake; }
    void setPlayOnAwake(bool value) { _playOnAwake = value; }
    int maxOneShots() const { return _channel.maxOneShots; }
    // Negative values count as 0 (no limit).
    void setMaxOneShots(int voices) { _channel.maxOneShots = _maxOneShots = voices < 0 ? 0 : voices; }
    bool pausesWithGame() const { return _channel.pausesWithGame; }
    void setPausesWithGame(bool value) { _channel.pausesWithGame = _pausesWithGame = value; }

    // What the channel plays now, as the device sees it.
    const AudioChannel& channel() const { return _channel; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool canPlay(const char* what) const;

    AudioClipRef _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playOnAwake = true;
    int _maxOneShots = 0;  // authored copies of what the channel holds
    bool _pausesWithGame = false;
    AudioChannel _channel;
    AudioSystem* _system = nullptr;
};

class AudioSystem final : public System {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // The clip at `path` under assets/, decoded on first use and shared. A missing or unreadable file
    // is logged and gives an empty clip (which plays as silence).
    AudioClipPtr clip(const std::string& path);
    // The clip if it was decoded already, else nothing: reading authored data decodes no sound.
    AudioClipPtr decodedClip(const std::string& path) const;
    bool clipFileExists(const std::string& path) const;
    // Gets the clip at `path` ready to play at once where the device needs time for it (a window's
    // mixer converts it now); elsewhere nothing is decoded. False, with a warning, when
    // there is no such file.
    bool prepare(const std::string& path);

    // Replaces the output device (the default one records); channels that play go on in the new device
    // only from their next event.
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *_device; }
    // The events kept by the recording device; empty when another device is installed.
    const AudioEventLog& log() const;

    // Every open channel, in the order their sources were created.
    std::vector<const AudioChannel*> channels() const { return {_channels.begin(), _channels.end()}; }

    // Used by AudioSource.
    void openChannel(AudioChannel& channel);
    void closeChannel(AudioChannel& channel);
    void start(AudioChannel& channel, AudioVoice voice);
    void stopAll(AudioChannel& channel);
    void volumeChanged(AudioChannel& channel);
    double now() const;
    // The real time the channel's voices are judged at: the moment its pause began while paused.
    double clockOf(const AudioChannel& channel) const { return channel.paused() ? channel.pausedAt : now(); }

    void physicsStep(float scaledDeltaTime) override;
    void applicationPaused(bool paused) override { _device->setPaused(paused); }

private:
    AudioEvent event(AudioEventKind kind, const AudioChannel& channel);
    void makeRoomForOneShot(AudioChannel& channel);
    void followTimeScale(AudioChannel& channel, bool gameStands);
    void resume(AudioChannel& channel);
    // The kept copy of a source's name or a clip's path, which events point at.
    std::string_view keptName(const std::string& name);

    World& _world;
    std::set<std::string, std::less<>> _names;  // before the device, whose events point into it
    std::unique_ptr<AudioDevice> _device;
    std::map<std::string, AudioClipPtr, std::less<>> _clips;
    mutable std::set<std::string, std::less<>> _existingFiles;  // checked once: every copy of a template asks
    std::vector<AudioChannel*> _channels;
    std::vector<const AudioChannel*> _updated;  // the channels handed to the device this frame
    int _nextChannelId = 1;
    long _nextVoiceId = 1;
};

}  // namespace engine
