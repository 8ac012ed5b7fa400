// The game binary's session switches end to end: the statistics file, and a recorded bot session
// that replays to the same final state.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

int runGame(const std::string& args) {
    const std::string command = std::string(TARMIRO_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json readJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(SessionBinary, StatisticsDescribeFramesPhasesAndRuns) {
    testing_support::TempDir dir;
    const std::string stats = dir.str() + "/stats.json";
    ASSERT_EQ(runGame("--headless --autoplay --scene SceneIngame --frames 300 --stats " + stats), 0);
    const auto s = readJson(stats);
    EXPECT_EQ(s["frames"], 300);
    EXPECT_NEAR(s["simulatedSeconds"].get<double>(), 5.0, 1e-3);
    for (const char* phase : {"total", "behaviours", "physics", "rendering"})
        for (const char* figure : {"mean", "median", "p99", "max"})
            EXPECT_TRUE(s["frameMs"][phase][figure].is_number()) << phase << " " << figure;
    EXPECT_TRUE(s["heapAllocations"]["counted"].get<bool>());  // the game binary counts them
    EXPECT_GT(s["liveObjects"]["max"].get<int>(), 10);
    EXPECT_EQ(s["stateHash"].get<std::string>().size(), 16u);
    EXPECT_FALSE(s.contains("drawCalls"));  // headless: nothing drawn
    const auto& game = s["game"];
    ASSERT_EQ(game["runsPlayed"], 1);
    const auto& run = game["runs"][0];
    EXPECT_GT(run["distance"].get<int>(), 40);  // five seconds at 12 units per second and more
    for (const char* key : {"coins", "continues", "finished", "endedBy"}) EXPECT_TRUE(run.contains(key)) << key;
}

// The start-up scene is made before the first frame, which starts it: that frame lays it, as every
// later scene is laid by the frame that loads it. A frame makes what was made since the one before.
TEST(SessionBinary, TheFirstFrameLaysTheStartUpScene) {
    testing_support::TempDir dir;
    const std::string stats = dir.str() + "/stats.json";
    ASSERT_EQ(runGame("--headless --scene SceneIngame --frames 1 --stats " + stats), 0);
    EXPECT_EQ(readJson(stats)["heapAllocations"]["framesMakingNothing"]["frames"], 0);
    ASSERT_EQ(runGame("--headless --scene SceneIngame --frames 2 --stats " + stats), 0);
    EXPECT_EQ(readJson(stats)["heapAllocations"]["framesMakingNothing"]["frames"], 1);
}

TEST(SessionBinary, ARecordedBotSessionReplaysToTheSameState) {
    testing_support::TempDir dir;
    const std::string record = dir.str() + "/input.txt";
    // Long enough for a fall and a restart at low skill.
    const std::string common = " --headless --scene SceneIngame --seed 5 --frames 7200 ";
    ASSERT_EQ(runGame(common + "--autoplay --bot-skill 0.2 --record " + record + " --stats " + dir.str() + "/a.json"),
              0);
    ASSERT_EQ(runGame(common + "--input " + record + " --stats " + dir.str() + "/b.json"), 0);
    const auto a = readJson(dir.str() + "/a.json");
    const auto b = readJson(dir.str() + "/b.json");
    EXPECT_EQ(a["stateHash"], b["stateHash"]);
    EXPECT_EQ(a["game"]["runs"], b["game"]["runs"]);
    EXPECT_GE(a["game"]["runsPlayed"].get<int>(), 2);
    // A different seed gives another street, so the hash tells states apart.
    ASSERT_EQ(runGame(" --headless --scene SceneIngame --seed 6 --frames 7200 --input " + record + " --stats " +
                      dir.str() + "/c.json"),
              0);
    EXPECT_NE(readJson(dir.str() + "/c.json")["stateHash"], a["stateHash"]);
}

TEST(SessionBinary, AnInvulnerableRunNeverEnds) {
    testing_support::TempDir dir;
    const std::string stats = dir.str() + "/stats.json";
    // Nobody steers: the skater rides the centre lane into every barrier.
    ASSERT_EQ(runGame("--headless --invulnerable --scene SceneIngame --seconds 60 --stats " + stats), 0);
    const auto run = readJson(stats)["game"]["runs"];
    ASSERT_EQ(run.size(), 1u);
    EXPECT_GT(run[0]["ignoredCollisions"].get<int>(), 0);
    EXPECT_TRUE(run[0]["endedBy"].is_null());
    EXPECT_GT(run[0]["distance"].get<int>(), 700);
}
