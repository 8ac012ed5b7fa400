// What leaves the mixer, heard through SDL's "disk" driver (signed 16-bit stereo at 44.1 kHz):
// loud moments stay under full scale, a channel held by a pause falls silent and goes on, and a
// streamed Ogg Vorbis clip is heard at its level on the one music stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/output_limiter.h"
#include "backend/sdl/sdl_audio_device.h"
#include "desktop/disk_audio.h"
#include "engine/audio.h"
#include "engine/world.h"
#include "support/temp_dir.h"
#include "synth/ogg.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uintmax_t kTailBytes = 16 * 1024;

// A second of a 441 Hz sine at `amplitude` (of full scale), as the game's music is written.
std::string toneOgg(double amplitude) {
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * 441.0 * i / 22050.0)));
    return synth::encodeOggVorbis(samples, 22050, 0.1f);
}

class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        _assets.write("build.json", R"({"scenes": ["Main"], "layers": {"Default": 0}})");
        _assets.write("scenes/Main.json", R"({"objects": []})");
        _assets.write("audio/loud_loop.wav", testing_support::constantWav(30000, 441));
        _assets.write("audio/loop.wav", testing_support::constantWav(8000, 441));
        _assets.write("audio/loud_chime.wav", testing_support::constantWav(-30000, 441000));
        _assets.write("audio/menu.ogg", toneOgg(0.25));
        _assets.write("audio/run.ogg", toneOgg(0.1));
        _world = std::make_unique<engine::World>(engine::WorldConfig{_assets.path(), _data.path(), 1});
        _audio = _world->system<engine::AudioSystem>();
        std::string error;
        auto device = testing_support::openDiskDevice(error);
        if (!device) GTEST_SKIP() << "no disk audio driver: " << error;
        _audio->setDevice(std::move(device));
    }

    engine::AudioSource* makeSource(const std::string& clip, bool pausesWithGame = false) {
        auto* source = _world->createObject("Channel")->addComponent<engine::AudioSource>();
        source->setPlayOnAwake(false);
        source->setClip({clip, _audio->clip(clip)});
        source->setLoop(true);
        source->setPausesWithGame(pausesWithGame);
        return source;
    }
    engine::AudioClipRef clip(const std::string& path) { return {path, _audio->clip(path)}; }

    // Steps one frame, waits until the mixer has written well past it and gives what it wrote since the
    // previous call (left and right interleaved); `tail` keeps only the last buffers, which surely hold
    // everything done so far.
    std::vector<std::int16_t> heard(bool tail) {
        _world->step(kFrame);
        const auto file = _output.path() / "out.raw";
        std::error_code ec;
        const auto wanted = std::filesystem::file_size(file, ec) + 4 * kTailBytes;
        for (int i = 0; i < 5000 && std::filesystem::file_size(file, ec) < wanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Only the bytes asked for are read: the file grows without end, a whole read each frame
        // would cost more with every check.
        const std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(file, ec));
        EXPECT_GE(size, wanted) << "the disk driver stopped writing";
        const std::size_t from = tail ? size - std::min<std::size_t>(size, kTailBytes) : std::min(_read, size);
        std::vector<std::int16_t> out((size - from) / 2);
        std::ifstream in(file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * 2));
        _read = size;
        return out;
    }

    static double rmsOf(const std::vector<std::int16_t>& s) {
        double sum = 0.0;
        for (std::int16_t x : s) sum += static_cast<double>(x) * x;
        return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
    }

    static int peakOf(const std::vector<std::int16_t>& s) {
        int peak = 0;
        for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
        return peak;
    }

    testing_support::TempDir _assets, _data, _output;
    testing_support::DiskAudioDriver _disk{_output.path() / "out.raw"};
    std::unique_ptr<engine::World> _world;
    engine::AudioSystem* _audio = nullptr;
    std::size_t _read = 0;
};

}  // namespace

TEST_F(MixerOutputTest, AStackOfLoudSoundsNeverReachesFullScale) {
    const int ceiling = static_cast<int>(std::lround(engine::OutputLimiter::kCeiling * 32768.0f));
    engine::AudioSource* music = makeSource("audio/loud_loop.wav");
    engine::AudioSource* pickups = makeSource("audio/loop.wav");
    heard(false);
    music->play();
    std::vector<std::int16_t> all;
    // Every frame another loud one-shot over a loud loop: far past full scale if simply summed.
    for (int i = 0; i < 6; ++i) {
        pickups->playOneShot(clip("audio/loud_chime.wav"));
        const auto part = heard(false);
        all.insert(all.end(), part.begin(), part.end());
    }
    EXPECT_LE(peakOf(all), ceiling);
    EXPECT_EQ(std::count(all.begin(), all.end(), std::int16_t{32767}) +
                  std::count(all.begin(), all.end(), std::int16_t{-32768}),
              0);
    EXPECT_GT(peakOf(heard(true)), ceiling - 300) << "turned down to the ceiling, not further";
    // Once it is quiet again it sounds at its own level.
    music->stop();
    pickups->stop();
    pickups->play();
    for (int i = 0; i < 3; ++i) heard(false);
    const auto quiet = heard(true);
    // (One step of the mixer's rounding, at the loop's seam, is heard twice over after the make-up.)
    EXPECT_EQ(std::count_if(quiet.begin(), quiet.end(), [](std::int16_t s) { return std::abs(s - 8000) > 4; }), 0);
}

TEST_F(MixerOutputTest, AHeldChannelFallsSilentWhileTheMusicGoesOn) {
    engine::AudioSource* rolling = makeSource("audio/loud_loop.wav", true);
    engine::AudioSource* music = makeSource("audio/loop.wav");
    heard(false);
    rolling->play();
    music->play();
    EXPECT_NEAR(heard(true).back(), 8000 + 30000, 40000) << "both sound";
    _world->setTimeScale(0.0f);
    for (int i = 0; i < 3; ++i) heard(false);  // the limiter's gain has come all the way back
    const auto paused = heard(true);
    EXPECT_EQ(std::count_if(paused.begin(), paused.end(), [](std::int16_t s) { return std::abs(s - 8000) > 4; }), 0)
        << "only the music is heard";
    _world->setTimeScale(1.0f);
    heard(false);
    EXPECT_GT(heard(true).back(), 20000) << "the rolling sound is back";
}

// A panned one-shot leans to its side: hard right leaves the left silent, a little right turns the
// left down and keeps the right whole, and the next centred voice on the same mixer channel is even.
TEST_F(MixerOutputTest, APannedOneShotLeansToItsSideAndTheNextCentredOneIsEven) {
    engine::AudioSource* pickups = makeSource("audio/loop.wav");
    pickups->setLoop(false);
    heard(false);
    const auto sides = [](const std::vector<std::int16_t>& s) {
        return std::pair<int, int>{s[s.size() - 2], s[s.size() - 1]};  // the last frame: left, right
    };
    const engine::AudioClipRef chime = clip("audio/loud_chime.wav");
    pickups->playOneShot(chime, 1.0f, 1.0f);
    heard(false);
    const auto [hardLeft, hardRight] = sides(heard(true));
    EXPECT_EQ(hardLeft, 0);
    EXPECT_LT(hardRight, -20000);
    pickups->stop();
    pickups->playOneShot(chime, 1.0f, 0.4f);
    heard(false);
    const auto [left, right] = sides(heard(true));
    EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(right), 0.6f, 0.03f);
    pickups->stop();
    pickups->playOneShot(chime, 1.0f, 0.0f);
    heard(false);
    const auto [evenLeft, evenRight] = sides(heard(true));
    EXPECT_EQ(evenLeft, evenRight);
}

TEST_F(MixerOutputTest, AStreamedClipIsHeardAtItsLevelUntilMutedOrReplaced) {
    engine::AudioSource* menu = makeSource("audio/menu.ogg");
    ASSERT_TRUE(menu->clip().clip->streamed());
    heard(false);
    menu->play();
    for (int i = 0; i < 3; ++i) heard(false);
    // The sine's RMS is its amplitude over root two, on both sides of the stereo output.
    const double menuLevel = 0.25 / std::sqrt(2.0) * 32768.0;
    EXPECT_NEAR(rmsOf(heard(true)), menuLevel, menuLevel * 0.1);
    EXPECT_EQ(dynamic_cast<engine::SdlAudioDevice&>(_audio->device()).mixerChannelsOf(menu->channel().id).size(), 1u);

    menu->setVolume(0.0f);
    for (int i = 0; i < 2; ++i) heard(false);
    EXPECT_LE(peakOf(heard(true)), 4) << "muted by volume";

    // Another channel's streamed clip takes the stream over, at that channel's volume.
    engine::AudioSource* run = makeSource("audio/run.ogg");
    run->play();
    for (int i = 0; i < 3; ++i) heard(false);
    const double runLevel = 0.1 / std::sqrt(2.0) * 32768.0;
    EXPECT_NEAR(rmsOf(heard(true)), runLevel, runLevel * 0.1);
    auto& device = dynamic_cast<engine::SdlAudioDevice&>(_audio->device());
    EXPECT_TRUE(device.mixerChannelsOf(menu->channel().id).empty());
    EXPECT_EQ(device.mixerChannelsOf(run->channel().id).size(), 1u);

    // Stopping the channel that lost the stream leaves the other one playing.
    menu->stop();
    heard(false);
    EXPECT_NEAR(rmsOf(heard(true)), runLevel, runLevel * 0.1);
    run->stop();
    for (int i = 0; i < 2; ++i) heard(false);
    EXPECT_LE(peakOf(heard(true)), 4);
}
