#pragma once
// The desktop sound output: SDL2_mixer. Every voice of an engine channel (its own clip and each
// one-shot) plays on a mixer channel of its own at the channel's volume times the voice's scale, so
// that a channel muted by volume keeps its place. Clips are handed to the mixer once, converted to
// the output's format when they are prepared (as a scene loads) or else when first played, and kept
// while the device lives. A streamed clip (the music) plays instead on
// the mixer's one music stream, decoded a buffer at a time from its Ogg Vorbis bytes: only one plays
// at once, and starting another ends it. The mix goes through an OutputLimiter on its way out, so no
// sample the game plays reaches full scale.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/output_limiter.h"
#include "engine/audio_device.h"
#include "engine/log.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class World;

class SdlAudioDevice final : public AudioDevice {
public:
    // Nothing, with the reason in `error`, when no output can be opened. The driver is the one in
    // SDL_AUDIODRIVER when set; otherwise SDL picks one, and "dummy" (silent) stands in if that fails,
    // which `notes` tells. Logs nothing itself, so that it may run beside the main thread.
    static std::unique_ptr<SdlAudioDevice> open(std::string& error, std::vector<LogLine>& notes);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void submit(const AudioEvent& event, const AudioChannel& channel) override;
    void closeChannel(int channel) override;
    void setPaused(bool paused) override;
    bool convertsClips() const override { return true; }
    // Converts the clip now, in the frame that loads it: a few short sounds take a couple of
    // milliseconds, and the frame that first plays one then converts and allocates nothing.
    void prepare(const AudioClipPtr& clip) override;

    // The driver SDL opened ("pulseaudio", "alsa", "dummy", "disk", ...).
    const std::string& driver() const { return _driver; }
    // Mixer channels that sound for `channel` now, for tests.
    std::vector<int> mixerChannelsOf(int channel) const;

private:
    // What stands for the music stream where a mixer channel is named: no channel has that number.
    static constexpr int kMusicStream = -2;

    struct Playing {
        int mixerChannel = -1;  // kMusicStream for a streamed clip
        float volumeScale = 1.0f;
        bool oneShot = false;
        long voice = 0;
    };

    SdlAudioDevice() = default;
    // Converts the clip and keeps its chunk; a refused clip is kept as none, with a warning.
    Mix_Chunk* convert(const AudioClipPtr& clip);
    void play(const AudioEvent& event, const AudioChannel& channel);
    // Starts a streamed clip on the music stream; -1 when the mixer cannot read it, else kMusicStream.
    int playStreamed(const AudioClipPtr& clip, bool loop, int volume);
    static void haltPlaying(const Playing& p);
    static void setVolume(const Playing& p, int volume);
    static void pausePlaying(const Playing& p, bool paused);
    static bool sounds(const Playing& p);
    void halt(int channel, bool oneShotsToo);
    void haltVoice(int channel, long voice);
    void pause(int channel, bool paused);
    static void limitOutput(void* device, std::uint8_t* stream, int bytes);
    Mix_Chunk* chunkOf(const AudioClipPtr& clip);
    // Plays `chunk` on an idle mixer channel, growing the mixer when all sound; -1 when it cannot.
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop, int volume, float pan);

    std::string _driver;
    int _mixerChannels = 0;
    bool _warnedFull = false;
    // Keeps every clip alive while its chunk, which points into the mixer's copy, may play.
    std::map<const AudioClip*, std::pair<AudioClipPtr, Mix_Chunk*>> _chunks;
    std::map<int, std::vector<Playing>> _playing;  // by engine channel
    // The streamed clip the music stream reads, kept alive while its decoder reads the bytes; one at a
    // time, so that the music holds one decoder's memory however many tracks there are.
    AudioClipPtr _streamedClip;
    _Mix_Music* _stream = nullptr;
    std::unique_ptr<OutputLimiter> _limiter;  // used on the mixer's thread only
};

// Gives the world's AudioSystem the mixer device, opened beside the game: the first frames do not wait
// for it. When no output can be opened, a warning says so and the game runs silent.
void installDesktopAudio(World& world);

}  // namespace engine
