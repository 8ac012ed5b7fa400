// The run's sounds in a pause and on a coin row, as the real run scene authors its channels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio.h"
#include "game/core/run_fixture.h"

namespace {

// Finds the channel by the name of its source and hands back the first match, or null when nothing
// matches, so the tests assert the pointer before they use it.
const engine::AudioChannel* channelOf(engine::World& world, const std::string& source) {
    for (const engine::AudioChannel* c : world.system<engine::AudioSystem>()->channels())
        if (c->sourceName == source) return c;
    return nullptr;
}

TEST(RunSoundPause, ThePauseHoldsTheRollingSoundAndThePickupsWhileTheMusicGoesOn) {
    run_test::RunScene run;
    run.seconds(1.0f);
    run.game().addCoin();
    const engine::AudioChannel* rolling = channelOf(run.world, "Skater");
    const engine::AudioChannel* pickups = channelOf(run.world, "Pickups");
    const engine::AudioChannel* music = channelOf(run.world, "MusicManager");
    ASSERT_TRUE(rolling && pickups && music);
    ASSERT_FALSE(rolling->voices.empty());
    const double coinStarted = pickups->voices.back().startedAt;

    run.game().setInPause();
    run.seconds(20.0f);
    EXPECT_TRUE(rolling->paused());
    EXPECT_TRUE(pickups->paused());
    EXPECT_FALSE(music->paused());
    EXPECT_EQ(pickups->voices.size(), 1u) << "the coin's chime waits to finish";

    run.game().setInGame();
    run.frames(2);
    EXPECT_FALSE(rolling->paused());
    EXPECT_FALSE(pickups->paused());
    ASSERT_EQ(pickups->voices.size(), 1u);
    // The pause moves the start time forward by its own length: a chime begun at 1 s and held for
    // 20 s then counts as begun at 21 s. The tolerance leaves room for the two frames after the
    // resume.
    EXPECT_NEAR(pickups->voices.back().startedAt - coinStarted, 20.0, 0.05) << "it goes on where it stood";
}

TEST(RunSoundPause, ACoinRowSoundsAtMostThreeChimesAtOnce) {
    run_test::RunScene run;
    run.frames(1);
    const engine::AudioChannel* pickups = channelOf(run.world, "Pickups");
    ASSERT_TRUE(pickups);
    for (int i = 0; i < 10; ++i) {
        run.game().addCoin();
        run.frames(3);
        EXPECT_LE(pickups->voices.size(), 3u);
    }
    // The loop only sets a ceiling, which silence would satisfy as well; this shows that the three
    // are reached.
    EXPECT_EQ(pickups->voices.size(), 3u);
}

// The first coin, jump or fall of a run decodes nothing in its frame: the run's sounds are ready once
// its first frame is over.
TEST(RunSoundPause, TheRunsSoundsAreDecodedWhenItStarts) {
    run_test::RunScene run;
    run.frames(1);
    const auto* audio = run.world.system<engine::AudioSystem>();
    for (const char* clip : {"audio/sfx/coin.wav", "audio/sfx/powerup.wav", "audio/sfx/jump_pre.wav",
                             "audio/sfx/jump_post.wav", "audio/sfx/fall.wav", "audio/sfx/rolling.wav"})
        EXPECT_NE(audio->decodedClip(clip), nullptr) << clip;
}

}  // namespace
