#include "backend/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/pending_audio_device.h"
#include "backend/sdl/sdl_library.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a jump's sound to feel immediate
constexpr int kFirstMixerChannels = 32;
constexpr int kMostMixerChannels = 256;

void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The clip as a WAV file in memory, so that the mixer converts it to the output's rate and layout.
std::string wavBytes(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * sizeof(std::int16_t));
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, channels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * channels * 2, 4);
    putLe(out, channels * 2, 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, dataBytes, 4);
    for (std::int16_t s : clip.samples) putLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

// A balance: the centre leaves both sides at full, a side turned toward drops the other. The mixer
// takes 255 both ways as no panning at all, which is what a channel played before for a centred
// voice must go back to.
void setPanning(int mixerChannel, float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto side = [](float level) {
        return static_cast<Uint8>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f));
    };
    Mix_SetPanning(mixerChannel, side(1.0f - p), side(1.0f + p));
}

bool playable(const AudioClipPtr& clip) {
    return clip && !clip->empty() && clip->sampleRate > 0 && clip->channels > 0;
}

// Converted to a chunk held whole in memory; a streamed clip is decoded only as it plays.
bool convertible(const AudioClipPtr& clip) {
    return playable(clip) && !clip->streamed();
}

// Every voice is mixed with the limiter's headroom; the limiter brings the sum back up.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * OutputLimiter::kMixHeadroom * MIX_MAX_VOLUME));
}

// Starts SDL's audio, on the driver it picks or on `driver` when one is named, and opens the mixer.
// A named driver is started by its name rather than through a hint, which would be written beside
// the main thread's reads of the hints.
bool openOutput(std::string& error, const char* driver) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return false;
    }
    if (driver && SDL_AudioInit(driver) != 0) {
        error = std::string("cannot start SDL's '") + driver + "' audio: " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudio(kOutputRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        error = std::string("cannot open the audio output: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& error, std::vector<LogLine>& notes) {
    if (!loadSdl(error)) return nullptr;
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (!openOutput(error, nullptr)) {
        if (chosen && *chosen) {
            error = "SDL_AUDIODRIVER=" + std::string(chosen) + ": " + error;
            return nullptr;
        }
        // SDL does not move on to another driver when the first one it finds cannot open a device.
        notes.push_back({LogLevel::Warning, "Audio: " + error + "; playing through the silent 'dummy' driver"});
        if (!openOutput(error, "dummy")) return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    if (const char* name = SDL_GetCurrentAudioDriver()) device->_driver = name;
    device->_mixerChannels = Mix_AllocateChannels(kFirstMixerChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
        device->_limiter = std::make_unique<OutputLimiter>(rate, channels);
        Mix_SetPostMix(&SdlAudioDevice::limitOutput, device.get());
    } else {
        log::warning("Audio: the output is not 16-bit; it plays without its limiter, half as loud");
    }
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_stream) Mix_FreeMusic(_stream);
    for (auto& [clip, entry] : _chunks) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int> SdlAudioDevice::mixerChannelsOf(int channel) const {
    std::vector<int> out;
    if (auto found = _playing.find(channel); found != _playing.end())
        for (const Playing& p : found->second)
            if (sounds(p)) out.push_back(p.mixerChannel);
    return out;
}

void SdlAudioDevice::submit(const AudioEvent& event, const AudioChannel& channel) {
    switch (event.kind) {
        case AudioEventKind::Play:
            play(event, channel);
            break;
        case AudioEventKind::Stop:
            halt(event.channel, true);
            break;
        case AudioEventKind::StopVoice:
            haltVoice(event.channel, event.voice);
            break;
        case AudioEventKind::Pause:
        case AudioEventKind::Resume:
            pause(event.channel, event.kind == AudioEventKind::Pause);
            break;
        case AudioEventKind::Volume:
            for (const Playing& p : _playing[event.channel]) setVolume(p, mixerVolume(channel.volume * p.volumeScale));
            break;
    }
}

void SdlAudioDevice::setPaused(bool paused) {
    AudioDevice::setPaused(paused);
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlAudioDevice::closeChannel(int channel) {
    halt(channel, true);
    _playing.erase(channel);
}

void SdlAudioDevice::halt(int channel, bool oneShotsToo) {
    auto& playing = _playing[channel];
    for (const Playing& p : playing)
        if (oneShotsToo || !p.oneShot) haltPlaying(p);
    std::erase_if(playing, [&](const Playing& p) { return oneShotsToo || !p.oneShot; });
}

void SdlAudioDevice::haltVoice(int channel, long voice) {
    auto& playing = _playing[channel];
    for (const Playing& p : playing)
        if (p.voice == voice) haltPlaying(p);
    std::erase_if(playing, [&](const Playing& p) { return p.voice == voice; });
}

void SdlAudioDevice::pause(int channel, bool paused) {
    for (const Playing& p : _playing[channel]) pausePlaying(p, paused);
}

void SdlAudioDevice::haltPlaying(const Playing& p) {
    if (p.mixerChannel == kMusicStream)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(p.mixerChannel);
}

void SdlAudioDevice::setVolume(const Playing& p, int volume) {
    if (p.mixerChannel == kMusicStream)
        Mix_VolumeMusic(volume);
    else
        Mix_Volume(p.mixerChannel, volume);
}

void SdlAudioDevice::pausePlaying(const Playing& p, bool paused) {
    if (p.mixerChannel == kMusicStream) {
        if (paused)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
    } else if (paused) {
        Mix_Pause(p.mixerChannel);
    } else {
        Mix_Resume(p.mixerChannel);
    }
}

bool SdlAudioDevice::sounds(const Playing& p) {
    return p.mixerChannel == kMusicStream ? Mix_PlayingMusic() != 0 : Mix_Playing(p.mixerChannel) != 0;
}

void SdlAudioDevice::limitOutput(void* device, std::uint8_t* stream, int bytes) {
    OutputLimiter& limiter = *static_cast<SdlAudioDevice*>(device)->_limiter;
    const auto frames =
        static_cast<std::size_t>(bytes) / sizeof(std::int16_t) / static_cast<std::size_t>(limiter.channels());
    // SDL hands the stream as bytes; it is the output's 16-bit samples, suitably aligned.
    limiter.process(reinterpret_cast<std::int16_t*>(stream), frames);
}

void SdlAudioDevice::play(const AudioEvent& event, const AudioChannel& channel) {
    // The channel's own clip replaces the one it had; one-shots add to what plays.
    if (!event.oneShot) halt(event.channel, false);
    if (!playable(event.clip)) return;
    // The system has already added the voice: its own clip first, a one-shot last.
    float scale = 1.0f;
    if (!channel.voices.empty())
        scale = event.oneShot ? channel.voices.back().volumeScale : channel.voices.front().volumeScale;
    const int volume = mixerVolume(channel.volume * scale);
    int mixerChannel = -1;
    if (event.clip->streamed()) {
        mixerChannel = playStreamed(event.clip, event.loop, volume);
    } else if (Mix_Chunk* chunk = chunkOf(event.clip)) {
        mixerChannel = playOnFreeChannel(chunk, event.loop, volume, event.pan);
    }
    if (mixerChannel == -1) return;
    Playing started{mixerChannel, scale, event.oneShot, event.voice};
    if (paused()) pausePlaying(started, true);  // started in the background: heard once the app is back
    // A mixer channel (or the music stream) that another engine channel played is that one's no more.
    for (auto& [id, list] : _playing)
        std::erase_if(list, [&](const Playing& p) { return p.mixerChannel == mixerChannel; });
    _playing[event.channel].push_back(started);
}

int SdlAudioDevice::playStreamed(const AudioClipPtr& clip, bool loop, int volume) {
    if (_streamedClip != clip) {
        Mix_HaltMusic();
        if (_stream) Mix_FreeMusic(_stream);
        _streamedClip = clip;
        // The stream reads the clip's own bytes, which _streamedClip keeps alive; closing the stream
        // closes its reader.
        _stream = Mix_LoadMUS_RW(SDL_RWFromConstMem(clip->vorbis.data(), static_cast<int>(clip->vorbis.size())), 1);
        if (!_stream) log::warning("Audio: the mixer cannot stream the clip '" + clip->path + "': " + Mix_GetError());
    }
    if (!_stream) return -1;
    Mix_VolumeMusic(volume);
    if (Mix_PlayMusic(_stream, loop ? -1 : 1) != 0) {
        log::warning("Audio: the mixer cannot play the clip '" + clip->path + "': " + Mix_GetError());
        return -1;
    }
    return kMusicStream;
}

int SdlAudioDevice::playOnFreeChannel(Mix_Chunk* chunk, bool loop, int volume, float pan) {
    for (;;) {
        // Only this thread starts channels, so one found idle stays idle until played here; its volume
        // is set first so that not one buffer mixes at the previous sound's volume.
        for (int c = 0; c < _mixerChannels; ++c) {
            if (Mix_Playing(c)) continue;
            Mix_Volume(c, volume);
            setPanning(c, pan);
            return Mix_PlayChannel(c, chunk, loop ? -1 : 0);
        }
        if (_mixerChannels >= kMostMixerChannels) {
            if (!_warnedFull)
                log::warning("Audio: all " + std::to_string(_mixerChannels) +
                             " mixer channels sound; a clip is dropped");
            _warnedFull = true;
            return -1;
        }
        _mixerChannels = Mix_AllocateChannels(std::min(_mixerChannels * 2, kMostMixerChannels));
    }
}

Mix_Chunk* SdlAudioDevice::convert(const AudioClipPtr& clip) {
    const std::string bytes = wavBytes(*clip);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) log::warning("Audio: the mixer refused the clip '" + clip->path + "': " + Mix_GetError());
    // A refused clip is remembered too, so that it is neither retried nor warned about every time.
    _chunks.emplace(clip.get(), std::make_pair(clip, chunk));
    return chunk;
}

void SdlAudioDevice::prepare(const AudioClipPtr& clip) {
    if (convertible(clip) && !_chunks.contains(clip.get())) convert(clip);
}

Mix_Chunk* SdlAudioDevice::chunkOf(const AudioClipPtr& clip) {
    if (!convertible(clip)) return nullptr;
    if (auto found = _chunks.find(clip.get()); found != _chunks.end()) return found->second.second;
    return convert(clip);
}

namespace {

// Opens the output and says how it went; run on a thread beside the game.
int openBesideTheGame(void* promise) {
    OpenedAudio opened;
    std::string error;
    auto device = SdlAudioDevice::open(error, opened.lines);
    if (device) {
        opened.lines.push_back({LogLevel::Info, "Audio: sound through SDL's '" + device->driver() + "' driver"});
        opened.device = std::move(device);
    } else {
        opened.lines.push_back({LogLevel::Warning, "Audio: " + error + "; the game runs silent"});
    }
    static_cast<std::promise<OpenedAudio>*>(promise)->set_value(std::move(opened));
    return 0;
}

}  // namespace

void installDesktopAudio(World& world) {
    AudioSystem* audio = world.system<AudioSystem>();
    if (!audio) return;
    auto promise = std::make_shared<std::promise<OpenedAudio>>();
    std::future<OpenedAudio> opening = promise->get_future();
    // A thread of SDL's own: SDL keeps its error text per thread and frees it only for threads it
    // started. Without SDL or a thread the opening is done here, and says why it failed if it did.
    std::string error;
    SDL_Thread* thread = loadSdl(error) ? SDL_CreateThread(openBesideTheGame, "audio-open", promise.get()) : nullptr;
    if (!thread) openBesideTheGame(promise.get());
    audio->setDevice(std::make_unique<PendingAudioDevice>(std::move(opening), [thread, promise] {
        if (thread) SDL_WaitThread(thread, nullptr);
    }));
}

}  // namespace engine
