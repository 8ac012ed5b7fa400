#pragma once
// The output side of audio. The AudioSystem keeps what every channel plays (its own clip and the
// one-shots over it, each with its start time) and tells the device every change as an AudioEvent.
// A desktop device mixes the channels (it may read them through AudioSystem::channels()); the
// headless one only records the events, so that tests can assert on what was heard.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"

namespace engine {

// One clip sounding on a channel.
struct AudioVoice {
    AudioClipPtr clip;
    float volumeScale = 1.0f;  // one-shots: times the channel's volume
    float pan = 0.0f;          // -1 left .. 0 centre .. +1 right
    bool loop = false;
    bool oneShot = false;
    double startedAt = 0.0;  // real time, seconds; moved on by the time a pause lasted
    long id = 0;             // unique in its system: a device names the voice it stops by it

    // Whether it still sounds at real time `now`; looping voices sound until stopped.
    bool soundsAt(double now) const;
};

// A sound channel: what one AudioSource plays.
struct AudioChannel {
    int id = 0;
    std::string sourceName;          // the name of the source's object
    float volume = 1.0f;             // 0..1; 0 mutes what plays without stopping it
    std::vector<AudioVoice> voices;  // the channel's own clip (not oneShot) first, then one-shots
    // At most this many one-shots sound at once: a new one stops the oldest. 0: no limit.
    int maxOneShots = 0;
    bool pausesWithGame = false;  // held while the game's time scale is 0
    double pausedAt = -1.0;       // real time the pause began; negative while not paused

    bool paused() const { return pausedAt >= 0.0; }
};

// Stop ends every voice of the channel, StopVoice the one named by `voice`; Pause holds every voice
// where it is and Resume lets them go on from there.
enum class AudioEventKind { Play, Stop, StopVoice, Volume, Pause, Resume };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    long frame = 0;         // the game frame in which it happened
    double realTime = 0.0;  // seconds
    double gameTime = 0.0;  // seconds of scaled time
    int channel = 0;
    // Names kept by the AudioSystem for as long as it lives, so that an event costs no copy of them.
    std::string_view source;    // the name of the source's object
    std::string_view clipPath;  // Play: the clip started; Stop, Volume: empty
    float volume = 0.0f;        // Play: the voice's effective volume; Volume: the channel's new volume
    bool loop = false;          // Play: the voice repeats until stopped
    bool oneShot = false;       // Play: a one-shot over what the channel plays
    float pan = 0.0f;           // Play: -1 left .. 0 centre .. +1 right
    AudioClipPtr clip;          // Play: the clip, for devices that mix it
    long voice = 0;             // Play, StopVoice: the voice's id
};

// What a Play event says of the voice it starts on the channel; `clipPath` names its clip.
inline void describePlayedVoice(AudioEvent& play, const AudioChannel& channel, const AudioVoice& voice,
                                std::string_view clipPath) {
    play.clipPath = clipPath;
    play.volume = channel.volume * voice.volumeScale;
    play.loop = voice.loop;
    play.oneShot = voice.oneShot;
    play.pan = voice.pan;
    play.clip = voice.clip;
    play.voice = voice.id;
}

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called on the main thread as each change happens.
    virtual void submit(const AudioEvent& event, const AudioChannel& channel) = 0;
    // Called once per frame after the channels have dropped the voices that ended.
    virtual void update(const std::vector<const AudioChannel*>& /*channels*/) {}
    // The channel's source is gone; nothing more will be submitted for it.
    virtual void closeChannel(int /*channel*/) {}
    // Whether the device turns clips into a form of its own before they play (and so is handed
    // clips to prepare); a device that only follows the events does not.
    virtual bool convertsClips() const { return false; }
    // A clip that will play before long: the device may convert it now, in the frame that loads it.
    virtual void prepare(const AudioClipPtr& /*clip*/) {}
    // The app is in the background: nothing sounds until it comes back; what played goes on from
    // where it stood.
    virtual void setPaused(bool paused) { _paused = paused; }
    bool paused() const { return _paused; }

protected:
    bool _paused = false;
};

// The latest events, oldest first, in storage taken once: a sound in a long run allocates nothing.
class AudioEventLog {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AudioEvent;
        using difference_type = std::ptrdiff_t;
        using pointer = const AudioEvent*;
        using reference = const AudioEvent&;

        const_iterator() = default;
        const_iterator(const AudioEventLog* log, std::size_t index) : _log(log), _index(index) {}
        reference operator*() const { return (*_log)[_index]; }
        pointer operator->() const { return &(*_log)[_index]; }
        const_iterator& operator++() {
            ++_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return _index == other._index; }

    private:
        const AudioEventLog* _log = nullptr;
        std::size_t _index = 0;
    };

    explicit AudioEventLog(std::size_t capacity);
    // Past the capacity, the oldest event makes room.
    void push(const AudioEvent& event);
    void clear();
    std::size_t size() const { return _events.size(); }
    bool empty() const { return _events.empty(); }
    // The i-th oldest kept event.
    const AudioEvent& operator[](std::size_t i) const { return _events[(_oldest + i) % _events.size()]; }
    const AudioEvent& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::size_t _capacity;
    std::vector<AudioEvent> _events;
    std::size_t _oldest = 0;  // where the oldest event sits once the storage is full
};

// The headless device: keeps the latest events, oldest first.
class RecordingAudioDevice final : public AudioDevice {
public:
    // Long headless runs keep only this many of the latest events.
    static constexpr std::size_t kMaxEvents = 4096;

    void submit(const AudioEvent& event, const AudioChannel& channel) override;
    const AudioEventLog& log() const { return _log; }
    void clear() { _log.clear(); }

private:
    AudioEventLog _log{kMaxEvents};
};

}  // namespace engine
