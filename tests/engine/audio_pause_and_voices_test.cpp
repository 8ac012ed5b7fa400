// Channels that hold while the game stands still, and channels that keep only a few one-shots.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio.h"
#include "engine/temp_assets.h"
#include "engine/wav_bytes.h"

namespace {

using engine::AudioEventKind;

// One step of real time at 60 frames a second; the durations in the tests are multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

// A one-second loop and a half-second chime, at 8 kHz mono.
class AudioChannelsTest : public ::testing::Test {
protected:
    // The clips are on disk before the world is made. At 8 kHz, 8000 frames last 1 s and 4000
    // frames 0.5 s. The audio system belongs to the world, so _audio is a borrowed pointer.
    AudioChannelsTest() {
        _assets.write("audio/loop.wav", engine_test::wavOfFrames(8000));
        _assets.write("audio/chime.wav", engine_test::wavOfFrames(4000));
        _world = std::make_unique<engine::World>(_assets.config());
        _audio = _world->system<engine::AudioSystem>();
    }

    // Playing on awake is turned off so that the log holds only what a test starts itself. A
    // maxOneShots of 0 means no limit. The name matters: events are counted by it.
    engine::AudioSource* makeSource(const std::string& name, bool pausesWithGame, int maxOneShots = 0) {
        auto* source = _world->createObject(name)->addComponent<engine::AudioSource>();
        source->setPlayOnAwake(false);
        source->setClip({"audio/loop.wav", _audio->clip("audio/loop.wav")});
        source->setLoop(true);
        source->setPausesWithGame(pausesWithGame);
        source->setMaxOneShots(maxOneShots);
        return source;
    }
    void chime(engine::AudioSource& s) {
        s.playOneShot(engine::AudioClipRef{"audio/chime.wav", _audio->clip("audio/chime.wav")});
    }
    void run(float seconds) {
        // Half a frame is added before the cut to int, so a product that lands just under a whole
        // number still gives the full count: 0.3 s is 18 steps and 0.15 s is 9.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) _world->step(kFrame);
    }
    // Counts over the whole log since the world began, not since the last call, so an expected 1
    // also says that the event did not come twice.
    int count(AudioEventKind kind, const std::string& source) const {
        return static_cast<int>(
            std::count_if(_audio->log().begin(), _audio->log().end(),
                          [&](const engine::AudioEvent& e) { return e.kind == kind && e.source == source; }));
    }
    // The source's own looping clip is a voice of the channel too and is left out here.
    static int oneShots(const engine::AudioSource& s) {
        return static_cast<int>(std::count_if(s.channel().voices.begin(), s.channel().voices.end(),
                                              [](const engine::AudioVoice& v) { return v.oneShot; }));
    }

    // Declared first and so destroyed last, after the world that was configured from it.
    engine_test::TempAssets _assets;
    std::unique_ptr<engine::World> _world;
    engine::AudioSystem* _audio = nullptr;
};

TEST_F(AudioChannelsTest, AChannelThatPausesWithTheGameHoldsAtTimeScaleZeroAndGoesOnWhereItWas) {
    engine::AudioSource* skater = makeSource("Skater", true);
    engine::AudioSource* music = makeSource("Music", false);
    _world->step(kFrame);
    skater->play();
    music->play();
    chime(*skater);
    chime(*music);
    run(0.3f);  // 0.2 s of each chime left

    // Steps at time scale 0 still carry real time. In these 5 s the music's chime runs out, while
    // the skater's keeps the 0.2 s it had left.
    _world->setTimeScale(0.0f);
    run(5.0f);
    EXPECT_TRUE(skater->channel().paused());
    EXPECT_FALSE(music->channel().paused()) << "the music goes on through a pause";
    EXPECT_TRUE(skater->isPlaying());
    EXPECT_EQ(oneShots(*skater), 1) << "the held chime still has its last 0.2 s to play";
    EXPECT_EQ(oneShots(*music), 0);
    EXPECT_EQ(count(AudioEventKind::Pause, "Skater"), 1);
    EXPECT_EQ(count(AudioEventKind::Pause, "Music"), 0);

    _world->setTimeScale(1.0f);
    // 0.1 s of the remaining 0.2 s is used up here, so the chime still sounds; the 0.15 s below
    // carry it past its end.
    run(0.1f);
    EXPECT_FALSE(skater->channel().paused());
    EXPECT_EQ(count(AudioEventKind::Resume, "Skater"), 1);
    EXPECT_EQ(oneShots(*skater), 1);
    run(0.15f);
    EXPECT_EQ(oneShots(*skater), 0) << "it ends 0.2 s after the game went on";
    EXPECT_TRUE(skater->isPlaying());
    // The slow tutorial wait (a tiny time scale) is not a pause.
    _world->setTimeScale(0.0001f);
    run(1.0f);
    EXPECT_FALSE(skater->channel().paused());
}

TEST_F(AudioChannelsTest, StartingASoundOnAHeldChannelLetsItGoOn) {
    engine::AudioSource* skater = makeSource("Skater", true);
    _world->step(kFrame);
    skater->play();
    _world->setTimeScale(0.0f);
    run(0.5f);
    ASSERT_TRUE(skater->channel().paused());
    // The time scale is still 0 and no step follows before the checks, so it is the call itself
    // that lifts the hold and logs the Resume.
    chime(*skater);
    EXPECT_FALSE(skater->channel().paused());
    EXPECT_EQ(count(AudioEventKind::Resume, "Skater"), 1);
}

TEST_F(AudioChannelsTest, PastItsLimitANewOneShotStopsTheOldestStillSounding) {
    struct Case {
        int limit;
        int chimes;
        int sounding;
    };
    // Limit, chimes started and chimes left. With 3 and 7, the fourth to seventh chime each push
    // out the oldest, so 4 are stopped and 3 remain. A limit of 0 keeps all 7, and 2 chimes under
    // a limit of 3 stop nothing.
    for (const Case c : {Case{3, 7, 3}, Case{1, 2, 1}, Case{0, 7, 7}, Case{3, 2, 2}}) {
        // The cases share one world and one log, so limit and count go into the name to tell their
        // events apart.
        engine::AudioSource* pickups =
            makeSource("Pickups" + std::to_string(c.limit) + "_" + std::to_string(c.chimes), false, c.limit);
        _world->step(kFrame);
        pickups->play();  // the channel's own clip is not a one-shot and never stolen
        std::vector<long> started;
        for (int i = 0; i < c.chimes; ++i) {
            chime(*pickups);
            // A new voice goes to the back of the list, so this is the id of the chime just
            // started. Seven chimes one frame apart span about 0.12 s, well under the chime's 0.5
            // s, so none of them ends by itself.
            started.push_back(pickups->channel().voices.back().id);
            _world->step(kFrame);
        }
        SCOPED_TRACE(pickups->object().name());
        EXPECT_EQ(oneShots(*pickups), c.sounding);
        EXPECT_TRUE(pickups->isPlaying());
        // The ones left are the newest; the stolen ones were stopped oldest first.
        std::vector<long> stopped, left;
        for (const engine::AudioEvent& e : _audio->log())
            if (e.kind == AudioEventKind::StopVoice && e.source == pickups->object().name()) stopped.push_back(e.voice);
        for (const engine::AudioVoice& v : pickups->channel().voices)
            if (v.oneShot) left.push_back(v.id);
        // Splits the ids at the limit: for 7 started and 3 sounding, the first four have to be the
        // stopped ones, in the order they began, and the last three the ones left. Where nothing
        // is stolen the first range is empty.
        EXPECT_EQ(stopped, std::vector<long>(started.begin(), started.end() - c.sounding));
        EXPECT_EQ(left, std::vector<long>(started.end() - c.sounding, started.end()));
    }
}

TEST_F(AudioChannelsTest, AnEndedOneShotLeavesRoomWithoutStealing) {
    engine::AudioSource* pickups = makeSource("Pickups", false, 2);
    _world->step(kFrame);
    chime(*pickups);
    chime(*pickups);
    // 0.6 s is longer than the 0.5 s chime, so both places are free again. A voice that runs out
    // leaves no StopVoice event, which is why the count below can be 0.
    run(0.6f);  // both have ended
    chime(*pickups);
    chime(*pickups);
    EXPECT_EQ(count(AudioEventKind::StopVoice, "Pickups"), 0);
    EXPECT_EQ(oneShots(*pickups), 2);
}

}  // namespace
