#include "synth/catalogue.h"

#include "engine/log.h"
#include "synth/effects.h"
#include "synth/ogg.h"
#include "synth/songs.h"
#include "synth/wav.h"

namespace synth {
namespace {

std::function<Channels()> mono(Buffer (*effect)()) {
    return [effect] { return Channels{effect()}; };
}

}  // namespace

const std::vector<SoundFile>& catalogue() {
    // The music keeps the names the loading sequence asks for ("Music/menu", "Music/ingame1", ...), and
    // is compressed: the game streams it, while the short effects stay WAV, played from memory.
    static const std::vector<SoundFile> files = {
        {"sfx/rolling.wav", mono(rollingLoop), kSampleRate},
        {"sfx/jump_pre.wav", mono(jumpTakeOff), kSampleRate},
        {"sfx/jump_post.wav", mono(jumpLanding), kSampleRate},
        {"sfx/fall.wav", mono(fall), kEffectsRate},
        {"sfx/coin.wav", mono(coinChime), kEffectsRate},
        {"sfx/powerup.wav", mono(powerUp), kEffectsRate},
        {"sfx/new_best.wav", mono(newBest), kEffectsRate},
        {"Music/menu.ogg", [] { return renderMusic(menuSong()); }},
        {"Music/ingame1.ogg", [] { return renderMusic(runSong1()); }},
        {"Music/ingame2.ogg", [] { return renderMusic(runSong2()); }},
    };
    return files;
}

bool writeAll(const std::filesystem::path& folder) {
    bool ok = true;
    for (const SoundFile& file : catalogue()) {
        const SampleRateScope rate(file.rate);
        const Channels sound = file.render();
        const std::filesystem::path path = folder / file.path;
        // A WAV file here is always an effect, and an effect is mono.
        const bool written = path.extension() == ".ogg" ? writeOggVorbis(path, sound) : writeWav(path, sound.front());
        if (written) {
            engine::log::info("synth: wrote " + file.path + " (" + std::to_string(secondsAt(sound.front().size())) +
                              " s)");
        } else {
            ok = false;
        }
    }
    return ok;
}

}  // namespace synth
