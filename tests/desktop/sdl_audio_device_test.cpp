// The mixer device, heard through SDL's "disk" driver, which writes what it would play to a file
// (signed 16-bit stereo at 44.1 kHz). Constant-valued clips make every output sample predictable.
#include "backend/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/pending_audio_device.h"
#include "desktop/disk_audio.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 4 bytes a stereo frame this is about 93 ms of sound, so the read window spans nine joins of
// the 441-frame loop.
constexpr std::uintmax_t kTailBytes = 16 * 1024;  // 4096 output frames, ten loops of the short clip

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        _assets.write("build.json", R"({"scenes": ["Main"], "layers": {"Default": 0}})");
        _assets.write("scenes/Main.json", R"({"objects": []})");
        _assets.write("audio/loop.wav",
                      testing_support::constantWav(8000, 441));  // 10 ms, so that many loops fill the tail
        // Ten seconds of sound. One heardNow() waits for about 0.74 s of output, so a one-shot of
        // this clip has room to sound through two of them.
        _assets.write("audio/long.wav", testing_support::constantWav(2000, 441000));
        _world = std::make_unique<engine::World>(engine::WorldConfig{_assets.path(), _data.path(), 1});
        _audio = _world->system<engine::AudioSystem>();
        std::string error;
        auto device = testing_support::openDiskDevice(error);
        if (!device) GTEST_SKIP() << "no disk audio driver: " << error;
        // The raw pointer has to be taken before the move below, which leaves the local unique_ptr
        // empty.
        _device = device.get();
        _audio->setDevice(std::move(device));
    }

    // The source stays quiet until the test calls play(): play-on-awake is turned off, as
    // heardNow() steps the world and the silence before play() is itself checked.
    engine::AudioSource* makeSource(const std::string& clip, float volume) {
        auto* source = _world->createObject("Radio")->addComponent<engine::AudioSource>();
        source->setPlayOnAwake(false);
        source->setClip({clip, _audio->clip(clip)});
        source->setLoop(true);
        source->setVolume(volume);
        return source;
    }

    // The output the mixer wrote after everything done so far: waits until enough more was written
    // that the buffers mixed before the change have all gone out, then reads only the last of those
    // bytes (the file grows without end; a check never reads more than its own window of it).
    std::vector<std::int16_t> heardNow() {
        _world->step(kFrame);
        const auto file = _output.path() / "out.raw";
        std::error_code ec;
        // On an error file_size returns the largest uintmax_t, so a file that cannot be measured
        // yet has to be counted as zero bytes.
        const auto start = std::filesystem::file_size(file, ec);
        // 8 × 16384 = 131072 more bytes. The last 16384 are read, so the 114688 written before
        // them are left for sound that was already buffered.
        const auto wanted = (ec ? 0 : start) + 8 * kTailBytes;
        // The wait gives up after 5000 sleeps of at least 1 ms each; the count of bytes read then
        // tells whether enough arrived.
        for (int i = 0; i < 5000 && std::filesystem::file_size(file, ec) < wanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<std::int16_t> tail(kTailBytes / 2);
        std::ifstream in(file, std::ios::binary);
        // Whole stereo frames: the window starts on a multiple of four bytes.
        in.seekg(static_cast<std::streamoff>((wanted - kTailBytes) & ~std::uintmax_t{3}));
        in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(kTailBytes));
        // Samples that were not read stay zero in the vector and would pass for silence, so a
        // short read has to fail here.
        EXPECT_EQ(static_cast<std::uintmax_t>(in.gcount()), kTailBytes) << "the disk driver stopped writing";
        return tail;
    }

    // Allows a rounding error of 2 either way, so 3998 to 4002 pass for 4000. Counting the misses
    // first gives one failure for the window instead of thousands.
    static void expectAll(const std::vector<std::int16_t>& samples, int value, const char* what) {
        int off = 0;
        for (std::int16_t s : samples) off += std::abs(s - value) > 2;
        EXPECT_EQ(off, 0) << what << ": " << off << " of " << samples.size() << " samples are not " << value;
    }

    testing_support::TempDir _assets, _data, _output;
    // Declared after _output, whose path it needs, and before _world. Members are destroyed in
    // reverse, so the world and the device it was given go while the driver setting and the
    // folders still exist.
    testing_support::DiskAudioDriver _disk{_output.path() / "out.raw"};
    std::unique_ptr<engine::World> _world;
    engine::AudioSystem* _audio = nullptr;
    // Not owned: the audio system took the device in SetUp. It stays null when the test is
    // skipped.
    engine::SdlAudioDevice* _device = nullptr;
};

}  // namespace

TEST_F(SdlAudioDeviceTest, ALoopPlaysWithoutGapsAtTheChannelVolumeAndMutingKeepsItGoing) {
    engine::AudioSource* radio = makeSource("audio/loop.wav", 0.5f);
    expectAll(heardNow(), 0, "before anything plays");
    radio->play();
    // 8000 × 0.5 = 4000. A gap of silence at a join between loops would leave zeros in the window
    // and be counted.
    expectAll(heardNow(), 4000, "a looping clip at half volume");
    radio->setVolume(0.0f);
    expectAll(heardNow(), 0, "muted");
    // Silence alone would not tell a muted loop from a stopped one, so the mixer channel itself is
    // looked up.
    EXPECT_EQ(_device->mixerChannelsOf(radio->channel().id).size(), 1u) << "a muted loop keeps playing";
    radio->setVolume(1.0f);
    expectAll(heardNow(), 8000, "unmuted");
}

TEST_F(SdlAudioDeviceTest, OneShotsMixOverTheChannelsClipAndStopSilencesBoth) {
    engine::AudioSource* radio = makeSource("audio/loop.wav", 0.5f);
    radio->play();
    // The source's volume scales the one-shot as well as its own: 2000 × 0.5 × 0.5 = 500, added to
    // the loop's 8000 × 0.5 = 4000.
    radio->playOneShot(engine::AudioClipRef{"audio/long.wav", _audio->clip("audio/long.wav")}, 0.5f);
    expectAll(heardNow(), 4000 + 500, "the loop at 0.5 and a one-shot at 0.5 × 0.5");
    // A second copy of the loop would raise the sum to 8500, and a lost one-shot would drop it to
    // 4000.
    radio->play();
    expectAll(heardNow(), 4500, "restarting the channel's clip leaves its one-shot sounding");
    radio->stop();
    expectAll(heardNow(), 0, "stopped");
    EXPECT_TRUE(_device->mixerChannelsOf(radio->channel().id).empty());
}

TEST_F(SdlAudioDeviceTest, ChannelsOfDestroyedSourcesFallSilentAndTheirMixerChannelsAreReused) {
    // Later rounds start 40 more voices after the earlier ones are gone, so channels that were not
    // given back would pile up.
    for (int round = 0; round < 3; ++round) {
        std::vector<engine::AudioSource*> sources;
        // More voices at once than the mixer starts with: it grows instead of dropping them.
        for (int i = 0; i < 40; ++i) sources.push_back(makeSource("audio/loop.wav", 0.0f));
        for (auto* s : sources) s->play();
        // Raised only once all 40 play, so the change has to reach the right mixer channel. The
        // other 39 add nothing and the sum stays 4000.
        sources.front()->setVolume(0.5f);
        expectAll(heardNow(), 4000, "one audible channel among many muted ones");
        // The objects are destroyed without stopping their sources first, so the silence has to
        // come from the destruction itself.
        for (auto* s : sources) _world->destroy(&s->object());
        expectAll(heardNow(), 0, "every source gone");
    }
}

TEST(SdlAudioInstall, AnOutputThatCannotOpenIsNamedOnceAndTheGameRunsSilent) {
    testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    testing_support::TempDir assets, data;
    assets.write("build.json", R"({"scenes": ["Main"], "layers": {"Default": 0}})");
    assets.write("scenes/Main.json", R"({"objects": []})");
    engine::World world({assets.path(), data.path(), 1});
    // Capturing starts before the install, so that a warning given at any time during the opening
    // is counted.
    engine::LogCapture log;
    engine::installDesktopAudio(world);
    auto* pending = dynamic_cast<engine::PendingAudioDevice*>(&world.system<engine::AudioSystem>()->device());
    ASSERT_NE(pending, nullptr);
    auto* source = world.createObject("Radio")->addComponent<engine::AudioSource>();
    // Played before the test waits for the opening, so the request may meet a device that is still
    // pending. No such clip was written to the assets.
    source->playOneShot(
        engine::AudioClipRef{"audio/none.wav", world.system<engine::AudioSystem>()->clip("audio/none.wav")});
    pending->waitForOpening();
    // Several frames, so that a warning repeated on every step would push the count below past
    // one.
    for (int i = 0; i < 3; ++i) world.step(kFrame);
    EXPECT_EQ(pending->output(), nullptr);
    EXPECT_FALSE(pending->convertsClips()) << "nothing to hand clips to";
    const auto silent = std::count_if(log.lines().begin(), log.lines().end(), [](const engine::LogLine& l) {
        return l.level == engine::LogLevel::Warning && l.text.find("the game runs silent") != std::string::npos &&
               l.text.find("SDL_AUDIODRIVER=no-such-driver") != std::string::npos;
    });
    EXPECT_EQ(silent, 1);
    // Nothing is expected of this sound; the test only has to get through a play and a step after
    // the opening has failed.
    source->playOneShot(
        engine::AudioClipRef{"audio/none.wav", world.system<engine::AudioSystem>()->clip("audio/none.wav")});
    world.step(kFrame);
}
