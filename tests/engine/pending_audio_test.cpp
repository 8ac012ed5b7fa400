// A sound output that opens while the game's first frames run: whatever still sounds when it arrives
// is started on it, the clips asked for meanwhile are handed over, and an output that never opens
// leaves the game silent with one line saying why.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "audio/pending_audio_device.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/temp_assets.h"
#include "engine/wav_bytes.h"

namespace {

using engine::AudioEventKind;

// Every frame stepped here has this length, so frame counts turn straight into seconds: 30 frames
// are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// An output that converts clips and notes what it is told, in order.
class NotingDevice final : public engine::AudioDevice {
public:
    // Names are held as strings of their own, because the tests read these entries long after
    // submit() has returned.
    struct Heard {
        AudioEventKind kind;
        std::string source;
        std::string clip;
        bool loop;
    };
    void submit(const engine::AudioEvent& e, const engine::AudioChannel&) override {
        heard.push_back({e.kind, std::string(e.source), std::string(e.clipPath), e.loop});
    }
    bool convertsClips() const override { return true; }
    void prepare(const engine::AudioClipPtr& clip) override { prepared.push_back(clip->path); }

    std::vector<Heard> heard;
    std::vector<std::string> prepared;
};

// A one-second loop and a half-second chime; the world's output is one still opening.
class PendingAudioTest : public ::testing::Test {
protected:
    // The files are written before the world is built from their config. The future is taken here,
    // once, so a test has only to fulfil `_opening` to make the output arrive or fail.
    PendingAudioTest() {
        _assets.write("audio/loop.wav", engine_test::wavOfFrames(8000));
        _assets.write("audio/chime.wav", engine_test::wavOfFrames(4000));
        _world = std::make_unique<engine::World>(_assets.config());
        _audio = _world->system<engine::AudioSystem>();
        auto pending = std::make_unique<engine::PendingAudioDevice>(_opening.get_future());
        // Kept as a plain pointer because the next line hands ownership to the audio system; the
        // tests use it to ask the pending device directly which output it has.
        _pending = pending.get();
        _audio->setDevice(std::move(pending));
    }

    engine::AudioSource* loop(const std::string& name) {
        auto* source = _world->createObject(name)->addComponent<engine::AudioSource>();
        // Nothing sounds until the test calls play(), so every start of this source is one the
        // test made.
        source->setPlayOnAwake(false);
        source->setClip({"audio/loop.wav", _audio->clip("audio/loop.wav")});
        source->setLoop(true);
        return source;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) _world->step(kFrame);
    }

    // Members are destroyed in reverse order, so the world goes before the assets it was built
    // from.
    engine_test::TempAssets _assets;
    std::unique_ptr<engine::World> _world;
    engine::AudioSystem* _audio = nullptr;
    std::promise<engine::OpenedAudio> _opening;
    engine::PendingAudioDevice* _pending = nullptr;
};

// Sources start, pause and finish before there is any output. The new output must then be told the
// state of that moment, not a replay of all that went before.
TEST_F(PendingAudioTest, AnOutputThatArrivesLateStartsWhatStillSoundsAndHearsEverythingAfter) {
    engine::AudioSource* music = loop("Music");
    engine::AudioSource* hum = loop("Hum");
    hum->setPausesWithGame(true);
    music->play();
    hum->play();
    music->playOneShot(engine::AudioClipRef{"audio/chime.wav", _audio->clip("audio/chime.wav")});
    EXPECT_TRUE(_audio->prepare("audio/chime.wav")) << "asked for while the output opens";
    // A zero time scale holds Hum, which pauses with the game, while Music sounds on.
    _world->setTimeScale(0.0f);
    _audio->device().setPaused(true);  // the app went to the background meanwhile
    // Forty frames are about 0.67 s, past the chime's 0.5 s. Its end counts although game time
    // stands still, so no Play may arrive for it later.
    run(40);                           // the chime, half a second long, is over by now

    auto output = std::make_unique<NotingDevice>();
    NotingDevice* heard = output.get();
    engine::OpenedAudio opened;
    opened.device = std::move(output);
    opened.lines.push_back({engine::LogLevel::Info, "Audio: the test's output"});
    engine::LogCapture log;
    // This only makes the result ready; the frame stepped next gives the pending device its chance
    // to pick it up.
    _opening.set_value(std::move(opened));
    run(1);

    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "Audio: the test's output"));
    ASSERT_EQ(_pending->output(), heard);
    // The loop is not in the list, since only the chime was asked for through prepare().
    EXPECT_EQ(heard->prepared, std::vector<std::string>{"audio/chime.wav"});
    EXPECT_TRUE(heard->paused()) << "still in the background";
    ASSERT_EQ(heard->heard.size(), 3u);
    EXPECT_EQ(heard->heard[0].kind, AudioEventKind::Play);
    EXPECT_EQ(heard->heard[0].source, "Music");
    EXPECT_EQ(heard->heard[0].clip, "audio/loop.wav");
    EXPECT_TRUE(heard->heard[0].loop);
    EXPECT_EQ(heard->heard[1].kind, AudioEventKind::Play);
    EXPECT_EQ(heard->heard[1].source, "Hum");
    EXPECT_EQ(heard->heard[2].kind, AudioEventKind::Pause) << "held with the game, as it was";
    EXPECT_EQ(heard->heard[2].source, "Hum");

    music->stop();
    // Checked without stepping a frame: once the output is there, an event reaches it at once.
    EXPECT_EQ(heard->heard.back().kind, AudioEventKind::Stop);
    EXPECT_EQ(heard->heard.back().source, "Music");
    run(1);
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "Audio: the test's output")) << "and only once";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PendingAudioTest, AnOutputThatNeverOpensLeavesTheGameSilentWithOneLine) {
    engine::AudioSource* music = loop("Music");
    music->play();
    EXPECT_TRUE(_pending->convertsClips()) << "clips are made ready while it may still come";
    // A result without a device stands for a failed opening; its lines must still reach the log.
    engine::OpenedAudio none;
    none.lines.push_back({engine::LogLevel::Warning, "Audio: no output; the game runs silent"});
    engine::LogCapture log;
    _opening.set_value(std::move(none));
    run(2);

    EXPECT_EQ(_pending->output(), nullptr);
    EXPECT_FALSE(_pending->convertsClips());
    EXPECT_EQ(_audio->decodedClip("audio/chime.wav"), nullptr);
    // The call still answers true though nothing gets decoded, so callers need no special case for
    // a silent game.
    EXPECT_TRUE(_audio->prepare("audio/chime.wav"));
    EXPECT_EQ(_audio->decodedClip("audio/chime.wav"), nullptr) << "nothing to convert for";
    // Starting a source again on a silent game must not bring a second log line.
    music->stop();
    music->play();
    run(2);
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Warning, "Audio: no output; the game runs silent"));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
