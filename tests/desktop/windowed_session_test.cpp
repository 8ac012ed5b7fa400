// A window and a headless run are the same game: the same step shows the same picture, and a
// session played (here from a script) and recorded in a window replays headless to the same state.
// Windows are drawn offscreen; the tests skip where no GL context can be made.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::loadPicture;
using testing_support::Picture;

class WindowedSession : public testing::Test {
protected:
    // Runs the game; false (and the test skipped) where no GL context can be made.
    bool run(const std::string& args, bool windowed) {
        const testing_support::GameRun run = testing_support::runGame(
            args + " --data-dir " + (_dir.path() / ("data" + std::to_string(_runs++))).string(),
            _dir.path() / "log.txt",
            windowed ? testing_support::offscreenWindow : "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
        if (run.noGlContext()) return false;
        EXPECT_EQ(run.status, 0) << args << "\n" << run.output;
        return true;
    }
    std::string stateHash(const std::string& statsFile) {
        std::ifstream in(path(statsFile));
        const auto stats = nlohmann::json::parse(in, nullptr, false);
        return stats.is_object() && stats.contains("stateHash") ? stats["stateHash"].get<std::string>() : "";
    }
    std::string path(const std::string& name) const { return (_dir.path() / name).string(); }
    testing_support::TempDir _dir;
    int _runs = 0;
};

}  // namespace

TEST_F(WindowedSession, TheSameStepGivesTheSamePictureInAWindowAndHeadless) {
    const std::string common = "--scene SceneIngame --frames 150 --screenshot 150=";
    if (!run(common + path("window.png"), true)) GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(run("--headless " + common + path("headless.png"), false));
    const Picture window = loadPicture(path("window.png")), headless = loadPicture(path("headless.png"));
    ASSERT_FALSE(window.rgb.empty());
    ASSERT_EQ(window.width, headless.width);
    ASSERT_EQ(window.height, headless.height);
    // A framebuffer read may differ by a little here and there; a different moment differs everywhere.
    EXPECT_LT(testing_support::differingShare(window, headless, 8), 0.001);
}

TEST_F(WindowedSession, AWindowedRecordingReplaysHeadlessToTheSameState) {
    // Steering with the arrows, a jump and a duck with the pad's buttons, a tap on the pause button's
    // corner of the screen and a resume with the back key.
    std::ofstream(path("played.txt")) << "screen 1080 1920\n"
                                         "10 key right\n11 key right\n12 key right\n13 key right\n14 key right\n"
                                         "40 key confirm\n70 key left\n71 key left\n72 key left\n"
                                         "90 stick -0.8 0\n110 stick 0 0\n130 key cancel\n";
    const std::string session = "--scene SceneIngame --frames 180 --stats ";
    if (!run(session + path("window.json") + " --input " + path("played.txt") + " --record " + path("rec.txt"), true))
        GTEST_SKIP() << "no GL context here";
    const std::string recording = testing_support::readFile(path("rec.txt"));
    EXPECT_NE(recording.find("screen 1080 1920\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("platform LinuxPlayer\n"), std::string::npos);
    ASSERT_TRUE(run("--headless " + session + path("replay.json") + " --input " + path("rec.txt"), false));
    ASSERT_TRUE(run("--headless " + session + path("still.json"), false));
    EXPECT_FALSE(stateHash("window.json").empty());
    EXPECT_EQ(stateHash("replay.json"), stateHash("window.json"));
    EXPECT_NE(stateHash("still.json"), stateHash("window.json")) << "the keys and the stick changed the run";
}
