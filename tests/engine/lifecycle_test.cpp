// The app going to the background and back: behaviours hear it, the sound pauses and resumes, and the
// preferences are on the disk before the phone may end the app.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio.h"
#include "engine/world.h"
#include "support/engine_world.h"

namespace {

std::vector<std::string>& heard() {
    static std::vector<std::string> h;
    return h;
}

class PauseListener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PauseListener)
public:
    static void reflect(engine::TypeBuilder&) {}

protected:
    void onApplicationPause(bool paused) override {
        auto* audio = world().system<engine::AudioSystem>();
        heard().push_back(std::string(paused ? "pause" : "resume") +
                          (audio->device().paused() ? " (silent)" : " (sounding)"));
        // What a behaviour writes on its way to the background is flushed with the rest.
        if (paused) world().preferences().setInt("LastPause", static_cast<int>(world().time().frameCount));
    }
};

engine::FrameInput lifecycle(bool background, bool foreground) {
    engine::FrameInput in;
    in.enteredBackground = in.focusLost = background;
    in.enteredForeground = foreground;
    return in;
}

}  // namespace

TEST(Lifecycle, TheBackgroundPausesTheSoundAfterTheGameAndFlushesThePreferences) {
    testing_support::EngineWorld w;
    w->types().add<PauseListener>();
    w->createObject("Listener")->addComponent<PauseListener>();
    heard().clear();
    const auto prefs = w.data().path() / "preferences.json";
    w.step(3);
    EXPECT_FALSE(std::filesystem::exists(prefs));

    w->step(1.0f / 60.0f, lifecycle(true, false));
    EXPECT_EQ(heard(), std::vector<std::string>{"pause (sounding)"}) << "the game acts before the sound stops";
    EXPECT_TRUE(w->system<engine::AudioSystem>()->device().paused());
    ASSERT_TRUE(std::filesystem::exists(prefs)) << "written before the phone may end the app";
    std::ifstream file(prefs);
    EXPECT_EQ(engine::Json::parse(file, nullptr, false).value("LastPause", 0), 4);

    w.step(5);  // frames a test runs while the app is away keep it silent and do not tell again
    EXPECT_TRUE(w->system<engine::AudioSystem>()->device().paused());
    w->step(1.0f / 60.0f, lifecycle(false, true));
    EXPECT_EQ(heard(), (std::vector<std::string>{"pause (sounding)", "resume (sounding)"}))
        << "the sound is back before the game hears it";
    EXPECT_FALSE(w->system<engine::AudioSystem>()->device().paused());
}
