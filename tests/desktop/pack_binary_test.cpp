// The game binary reading everything from the pack a desktop release ships (the build's tarmiro.pak):
// headless into the main menu, and drawn in a window (offscreen; skipped where no GL context can be
// made). A damaged pack stops the start with the damaged file's name and exit status 1.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::GameRun;

GameRun runGame(const testing_support::TempDir& dir, const std::string& arguments,
                const std::string& environment = "") {
    return testing_support::runGame(arguments + " --data-dir " + (dir.path() / "data").string(), dir.path() / "log.txt",
                                    environment);
}

}  // namespace

TEST(PackBinary, AHeadlessRunFromThePackReachesTheMainMenu) {
    testing_support::TempDir dir;
    const std::string dump = dir.str() + "/d.json";
    const GameRun run =
        runGame(dir, std::string("--headless --frames 600 --assets ") + TARMIRO_PACK + " --dump 600=" + dump);
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    const auto state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["scene"], "SceneMainMenu");
}

TEST(PackBinary, AWindowedRunFromThePackDrawsTheRun) {
    testing_support::TempDir dir;
    const std::string shot = dir.str() + "/run.png";
    const GameRun run = runGame(
        dir, std::string("--scene SceneIngame --frames 30 --assets ") + TARMIRO_PACK + " --screenshot 30=" + shot,
        testing_support::offscreenWindow);
    if (run.noGlContext()) GTEST_SKIP() << "no GL context here";
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);  // a real picture, not a blank one
    EXPECT_EQ(run.output.find("cannot read the font"), std::string::npos) << run.output;
}

TEST(PackBinary, ADamagedOrMissingPackEntryStopsTheStartNamingTheFile) {
    const std::string pack = testing_support::readFile(TARMIRO_PACK);
    const std::string entry = "templates/Coin.json";
    const std::size_t at = pack.find(entry);  // the local header's name; its data follows
    ASSERT_NE(at, std::string::npos);
    std::string damaged = pack;
    damaged[at + entry.size() + 4] = static_cast<char>(damaged[at + entry.size() + 4] ^ 0x21);
    std::string missing = pack;
    // Renaming the entry everywhere leaves the index listing a file the pack no longer holds.
    for (std::size_t p = missing.find(entry); p != std::string::npos; p = missing.find(entry, p + 1))
        missing[p + 10] = 'K';

    const struct {
        const std::string* bytes;
        const char* message;
    } cases[] = {{&damaged, "templates/Coin.json: damaged"}, {&missing, "templates/Coin.json: file is missing"}};
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        dir.write("broken.pak", *c.bytes);
        const GameRun run = runGame(dir, "--headless --frames 5 --assets " + dir.str() + "/broken.pak");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}
