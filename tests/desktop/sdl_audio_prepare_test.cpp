// The mixer device converts a prepared clip as it is prepared, and one that was not when it first
// plays: both play alike, and a device goes with its converted clips freed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/sdl/sdl_audio_device.h"
#include "desktop/disk_audio.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/temp_assets.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SdlAudioPrepareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clips at another rate than the output's, so that the mixer has to convert them.
        for (const char* name : {"a", "b", "c"}) {
            engine_test::WavSpec spec;
            spec.sampleRate = 22050;
            spec.frames = 22050 * 3;
            _assets.write(std::string("audio/") + name + ".wav", engine_test::makeWav(spec));
        }
        _world.emplace(_assets.config());
        _audio = _world->system<engine::AudioSystem>();
        std::string error;
        auto device = testing_support::openDiskDevice(error);
        if (!device) GTEST_SKIP() << "no disk audio driver: " << error;
        _device = device.get();
        _audio->setDevice(std::move(device));
    }

    engine::AudioSource* play(const std::string& clip) {
        auto* source = _world->createObject(clip)->addComponent<engine::AudioSource>();
        source->setPlayOnAwake(false);
        source->setClip({clip, nullptr});
        source->setLoop(true);
        source->play();
        return source;
    }

    engine_test::TempAssets _assets;
    testing_support::DiskAudioDriver _disk{_assets.config().dataDir / "out.raw"};
    std::optional<engine::World> _world;
    engine::AudioSystem* _audio = nullptr;
    engine::SdlAudioDevice* _device = nullptr;
};

TEST_F(SdlAudioPrepareTest, PreparedClipsPlayAsOnesFirstMetWhenTheyPlay) {
    engine::LogCapture log;
    for (const char* clip : {"audio/a.wav", "audio/b.wav"}) EXPECT_TRUE(_audio->prepare(clip));
    const engine::AudioSource* a = play("audio/a.wav");
    const engine::AudioSource* c = play("audio/c.wav");  // never prepared
    _world->step(kFrame);
    const engine::AudioSource* b = play("audio/b.wav");
    for (const engine::AudioSource* s : {a, b, c})
        EXPECT_EQ(_device->mixerChannelsOf(s->channel().id).size(), 1u) << s->clip().path;
    EXPECT_FALSE(log.contains("refused"));
}

TEST_F(SdlAudioPrepareTest, ADeviceGoesWithTheClipsItConverted) {
    for (const char* clip : {"audio/a.wav", "audio/b.wav", "audio/c.wav"}) _audio->prepare(clip);
    _world.reset();  // the device goes with its world and frees every chunk before the mixer closes
    SUCCEED();
}

}  // namespace
