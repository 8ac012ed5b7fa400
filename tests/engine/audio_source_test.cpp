/*
 * Checks AudioSource against the recording audio device, which plays nothing aloud but logs each
 * event. The fixture makes a world over two temporary clips; a test creates sources, calls them,
 * steps the world by fixed frames and then compares the log with what it did. The log's size is
 * checked as well as its entries, so an extra event fails a test too. The first step comes before
 * the calls in most tests, which puts their events in frame 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/temp_assets.h"
#include "engine/wav_bytes.h"

namespace {

using engine::AudioEvent;
using engine::AudioEventKind;

// Handed to each step as real time; the time scale changes game time only, not this.
constexpr float kFrame = 1.0f / 60.0f;

// A one-second loop and a tenth-of-a-second blip, at 8 kHz mono.
class AudioSourceTest : public ::testing::Test {
protected:
    // At 8 kHz, 8000 frames last 1 s and 800 frames 0.1 s. Both files exist before the world is
    // made from the configuration.
    AudioSourceTest() {
        _assets.write("audio/loop.wav", engine_test::wavOfFrames(8000));
        _assets.write("audio/blip.wav", engine_test::wavOfFrames(800));
        _world = std::make_unique<engine::World>(_assets.config());
        _audio = _world->system<engine::AudioSystem>();
    }

    // The source gets the path together with the clip the audio system looked up for it. Playing
    // on awake is off, so the first Play in the log is one the test asked for.
    engine::AudioSource* makeSource(const std::string& name, const std::string& clip, bool loop) {
        engine::Object* o = _world->createObject(name);
        auto* source = o->addComponent<engine::AudioSource>();
        source->setPlayOnAwake(false);
        source->setClip({clip, _audio->clip(clip)});
        source->setLoop(loop);
        return source;
    }

    // Rounds to the nearest frame instead of cutting off: 0.05 s is 3 steps, 0.1 s is 6 and 3 s is
    // 180.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) _world->step(kFrame);
    }

    // A copy, so the entries a test looks at stay put while the device goes on logging.
    std::vector<AudioEvent> events() const { return {_audio->log().begin(), _audio->log().end()}; }

    // Destroyed after the world because it is declared before it.
    engine_test::TempAssets _assets;
    std::unique_ptr<engine::World> _world;
    engine::AudioSystem* _audio = nullptr;
};

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndAClipWithoutLoopEndsAfterItsLength) {
    engine::AudioSource* rolling = makeSource("Skater", "audio/loop.wav", true);
    engine::AudioSource* landing = makeSource("Board", "audio/blip.wav", false);
    _world->step(kFrame);
    rolling->play();
    landing->play();
    // The blip lasts 0.1 s: after these 3 frames it is half played, and after the 6 below, at 0.15
    // s, it is over.
    run(0.05f);
    EXPECT_TRUE(landing->isPlaying());
    run(0.1f);
    EXPECT_FALSE(landing->isPlaying());
    EXPECT_TRUE(landing->channel().voices.empty());
    run(3.0f);
    EXPECT_TRUE(rolling->isPlaying());
    rolling->stop();
    EXPECT_FALSE(rolling->isPlaying());

    const auto log = events();
    // Two plays and one stop. The blip that ran to its end is gone from the channel but leaves no
    // event.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, AudioEventKind::Play);
    EXPECT_EQ(log[0].source, "Skater");
    EXPECT_EQ(log[0].clipPath, "audio/loop.wav");
    EXPECT_TRUE(log[0].loop);
    EXPECT_FALSE(log[0].oneShot);
    EXPECT_FLOAT_EQ(log[0].volume, 1.0f);
    EXPECT_EQ(log[0].frame, 1);
    EXPECT_EQ(log[1].source, "Board");
    EXPECT_FALSE(log[1].loop);
    EXPECT_EQ(log[2].kind, AudioEventKind::Stop);
    EXPECT_EQ(log[2].source, "Skater");
    // One step before play, then the 3, 6 and 180 steps of the three runs: the stop falls in frame
    // 190.
    EXPECT_EQ(log[2].frame, 1 + 3 + 6 + 180);
}

TEST_F(AudioSourceTest, AOneShotSoundsOverTheLoopAndStopEndsBoth) {
    engine::AudioSource* skater = makeSource("Skater", "audio/loop.wav", true);
    // Logged as a Volume event although nothing is playing yet, which is why the first Play is at
    // index 1.
    skater->setVolume(0.8f);
    _world->step(kFrame);
    skater->play();
    // The factor of 0.5 multiplies the channel's 0.8, giving the 0.4 expected below. The later
    // one-shot names no factor and sounds at the full 0.8.
    skater->playOneShot({"audio/blip.wav", _audio->clip("audio/blip.wav")}, 0.5f);
    EXPECT_EQ(skater->channel().voices.size(), 2u);
    run(0.5f);
    EXPECT_TRUE(skater->isPlaying()) << "the one-shot does not interrupt the loop";
    EXPECT_EQ(skater->channel().voices.size(), 1u) << "the one-shot has ended";

    skater->playOneShot({"audio/blip.wav", _audio->clip("audio/blip.wav")});
    // Two voices are sounding, the loop and the new one-shot, yet a single Stop is logged for the
    // channel.
    skater->stop();
    EXPECT_TRUE(skater->channel().voices.empty());
    EXPECT_FALSE(skater->isPlaying());

    const auto log = events();
    ASSERT_EQ(log.size(), 5u);  // volume, loop, one-shot, one-shot, stop
    EXPECT_EQ(log[0].kind, AudioEventKind::Volume);
    EXPECT_TRUE(log[2].oneShot);
    EXPECT_FLOAT_EQ(log[2].volume, 0.4f) << "a one-shot sounds at the channel's volume times its own";
    EXPECT_FLOAT_EQ(log[3].volume, 0.8f);
    EXPECT_EQ(log[4].kind, AudioEventKind::Stop);
}

// A one-shot's place between the speakers goes to the device with it, held to -1 .. +1; a pan that is
// not a number plays nothing.
TEST_F(AudioSourceTest, AOneShotCarriesItsPanClampedAndRefusesOneThatIsNotANumber) {
    engine::AudioSource* pickups = makeSource("Pickups", "audio/loop.wav", false);
    _world->step(kFrame);
    const engine::AudioClipRef blip{"audio/blip.wav", _audio->clip("audio/blip.wav")};
    engine::LogCapture log;
    // Four calls but three Play events: 3.0 is held to 1.0, and NAN starts nothing and leaves a
    // warning instead.
    for (float pan : {-0.4f, 0.0f, 3.0f, NAN}) pickups->playOneShot(blip, 1.0f, pan);
    std::vector<float> pans;
    for (const AudioEvent& e : events())
        if (e.kind == AudioEventKind::Play) pans.push_back(e.pan);
    EXPECT_EQ(pans, (std::vector<float>{-0.4f, 0.0f, 1.0f}));
    EXPECT_TRUE(log.contains("not finite"));
}

TEST_F(AudioSourceTest, MutingByVolumeKeepsTheLoopGoingAndClampsOutOfRangeValues) {
    engine::AudioSource* music = makeSource("MusicManager", "audio/loop.wav", true);
    _world->step(kFrame);
    music->play();
    // A volume of 0 is only silence: the loop keeps running, and the one-shot below is still
    // started and logged, at volume 0.
    music->setVolume(0.0f);
    music->playOneShot({"audio/blip.wav", _audio->clip("audio/blip.wav")});
    run(2.0f);
    EXPECT_TRUE(music->isPlaying());
    // Far out of range and held to 1. The volume that is not a number, below, is refused outright,
    // so the 1 stays and no event is added; the log ends at four entries.
    music->setVolume(7.0f);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    {
        engine::LogCapture capture;
        music->setVolume(std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(capture.contains("not finite"));
    }
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);

    const auto log = events();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].kind, AudioEventKind::Volume);
    EXPECT_FLOAT_EQ(log[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(log[2].volume, 0.0f) << "a one-shot on a muted channel is silent";
    EXPECT_EQ(log[3].kind, AudioEventKind::Volume);
    EXPECT_FLOAT_EQ(log[3].volume, 1.0f);
}

TEST_F(AudioSourceTest, ChannelsRunInRealTimeWhateverTheTimeScale) {
    engine::AudioSource* blip = makeSource("Coin", "audio/blip.wav", false);
    _world->step(kFrame);
    // Set after one step, so game time stands at one frame from here on, while the 0.2 s below are
    // real time and enough for the 0.1 s blip to end.
    _world->setTimeScale(0.0f);
    blip->play();
    run(0.2f);
    EXPECT_FALSE(blip->isPlaying());
    // Compares with the float constant widened to double: the event's game time has to be that one
    // step exactly, with nothing added by the steps at scale 0.
    EXPECT_DOUBLE_EQ(events()[0].gameTime, kFrame);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheSourceStopsItsChannel) {
    engine::AudioSource* a = makeSource("A", "audio/loop.wav", true);
    engine::AudioSource* b = makeSource("B", "audio/loop.wav", true);
    _world->step(kFrame);
    a->play();
    b->play();
    // Stops A's channel at once, before any step, so its Stop comes ahead of B's in the log. The
    // play on the inactive source that follows warns and adds no event.
    a->object().setActive(false);
    {
        engine::LogCapture capture;
        a->play();
        EXPECT_TRUE(capture.contains("inactive"));
    }
    _world->destroy(&b->object());
    _world->step(kFrame);
    // A is inactive but still exists, so its channel is the one that remains.
    EXPECT_TRUE(_audio->channels().size() == 1u) << "B's channel is closed";

    const auto log = events();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2].kind, AudioEventKind::Stop);
    EXPECT_EQ(log[2].source, "A");
    EXPECT_EQ(log[3].kind, AudioEventKind::Stop);
    EXPECT_EQ(log[3].source, "B");
}

TEST_F(AudioSourceTest, TheLogKeepsTheLatestEventsOldestFirstWithNamesThatOutliveTheirSource) {
    constexpr std::size_t kMax = engine::RecordingAudioDevice::kMaxEvents;
    engine::AudioSource* radio = makeSource("A radio with a long name", "audio/blip.wav", false);
    _world->step(kFrame);
    // Two values in turn, so no call repeats the volume already set. Even turns set 0.5, odd ones
    // 0.25.
    for (std::size_t i = 0; i < kMax + 10; ++i) radio->setVolume(i % 2 == 0 ? 0.5f : 0.25f);  // a Volume event each
    // This overload takes the clip alone; the path in the log then comes from the clip.
    radio->playOneShot(_audio->clip("audio/blip.wav"));
    _world->destroy(&radio->object());
    _world->step(kFrame);

    // kMax + 12 events: the first twelve made room for the rest.
    const engine::AudioEventLog& log = _audio->log();
    // The kMax + 10 changes, the Play and the Stop of the destroyed source make kMax + 12 events,
    // so the oldest twelve are gone. The first one left is turn 12, an even one, hence 0.5; the
    // last change is turn kMax + 9, which is odd as long as kMax is even, hence 0.25.
    ASSERT_EQ(log.size(), kMax);
    EXPECT_EQ(log[0].kind, AudioEventKind::Volume);
    EXPECT_FLOAT_EQ(log[0].volume, 0.5f) << "the 13th change";
    EXPECT_FLOAT_EQ(log[kMax - 3].volume, 0.25f) << "the last change";
    EXPECT_EQ(log[kMax - 2].kind, AudioEventKind::Play);
    EXPECT_EQ(log[kMax - 2].clipPath, "audio/blip.wav");
    EXPECT_EQ(log.back().kind, AudioEventKind::Stop);
    for (const AudioEvent& e : log) ASSERT_EQ(e.source, "A radio with a long name");
}

TEST_F(AudioSourceTest, ATemplateSourcePlaysOnAwakeFromItsAuthoredFields) {
    _assets.write("templates/Radio.json", R"({"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "audio/loop.wav", "loop": true, "volume": 0.25}]})");
    // No step follows: the source starts while the template is being instantiated, with its
    // authored clip and volume already in place. That volume arrives inside the Play event, so the
    // log holds one entry and no separate Volume.
    engine::Object* radio = _world->instantiate({"Radio"});
    ASSERT_NE(radio, nullptr);
    auto* source = radio->getComponent<engine::AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(events().size(), 1u);
    // An instantiated object is named after its template with "(Clone)" added, and the event
    // carries that name.
    EXPECT_EQ(events()[0].source, "Radio(Clone)");
    EXPECT_FLOAT_EQ(events()[0].volume, 0.25f);
    // The dump writes a clip as the path it was authored with.
    EXPECT_EQ(_world->dump()["objects"][0]["components"][0]["fields"]["clip"], "audio/loop.wav");
}

TEST_F(AudioSourceTest, AMissingOrCorruptListedClipFailsLoadingAndOneDamagedLaterIsSilence) {
    _assets.write("templates/Broken.json", R"({"name": "Broken", "components": [
        {"type": "AudioSource", "clip": "audio/none.wav"}]})");
    // Listed before the assets are first read: the index is read once.
    _assets.write("templates/Hiss.json", R"({"name": "Hiss", "components": [
        {"type": "AudioSource", "clip": "audio/corrupt.wav"}]})");
    // After the 12 bytes up to WAVE, the reader takes "nons" for a chunk name and "ense" for its
    // size, about 1.7 billion bytes in a file of 20. That is where the message about a truncated
    // chunk comes from.
    _assets.write("audio/corrupt.wav", "RIFF....WAVEnonsense");
    // Gives the text of the error, or an empty string when validation passes, in which case the
    // searches below find nothing and fail.
    const auto validationMessage = [&] {
        try {
            _world->validateAssets();
        } catch (const engine::AssetError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // A listed sound that cannot be played stops the start, as a missing one does.
    EXPECT_NE(validationMessage().find("audio/corrupt.wav: chunk 'nons' is truncated"), std::string::npos);
    // With the sound repaired, the next validation fails on the template whose clip does not
    // exist; its message has to name the template, the field and the missing path.
    _assets.write("audio/corrupt.wav", engine_test::makeWav({}));
    const std::string message = validationMessage();
    EXPECT_NE(message.find("Broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find("clip"), std::string::npos) << message;
    EXPECT_NE(message.find("audio/none.wav"), std::string::npos) << message;

    // A clip damaged after the start (a disk going bad) plays as silence.
    _assets.write("audio/corrupt.wav", "RIFF....WAVEnonsense");
    // Opened after the file is damaged again, so the warning it catches comes from the
    // instantiation below.
    engine::LogCapture capture;
    engine::Object* o = _world->instantiate({"Hiss"});
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(capture.contains("audio/corrupt.wav"));
    // The object and its source exist as usual; only the sound is absent, so the source does not
    // count as playing.
    EXPECT_FALSE(o->getComponent<engine::AudioSource>()->isPlaying());
}

}  // namespace
