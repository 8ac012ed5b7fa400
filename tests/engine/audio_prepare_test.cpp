// Getting clips ready before they play: only a device that converts clips is handed them, so a
// headless world decodes nothing it does not play.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/temp_assets.h"
#include "engine/wav_bytes.h"

namespace {

TEST(AudioPrepareTest, AHeadlessWorldOnlyLooksTheClipUpAndAMissingOneIsLogged) {
    engine_test::TempAssets assets;
    assets.write("audio/music.wav", engine_test::wavOfFrames(8000));
    engine::World world(assets.config());
    auto* audio = world.system<engine::AudioSystem>();

    EXPECT_TRUE(audio->prepare("audio/music.wav"));
    EXPECT_EQ(audio->decodedClip("audio/music.wav"), nullptr) << "the recording device converts nothing";

    engine::LogCapture log;
    EXPECT_FALSE(audio->prepare("audio/none.wav"));
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Warning,
                                    "Audio: no clip file 'audio/none.wav' under assets; it plays as silence"));
}

}  // namespace
