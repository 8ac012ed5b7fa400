// The fairness solver on the real run scene: a street it gets through (and the game itself, fed the
// line it found, gets through too) and a stretch made unpassable by a wall across all three lanes.
#include "solver.h"
#include "solver/ReplaySearch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

SolveRequest request(float to, std::vector<Placement> placements = {}) {
    SolveRequest r;
    r.seed = 1;
    r.to = to;
    r.assetsDir = TARMIRO_ASSETS_DIR;
    r.placements = std::move(placements);
    // Proving a stretch unpassable explores every line of the window: a short one keeps it quick.
    r.window = 4;
    return r;
}

}  // namespace

TEST(FairnessSolver, FindsALineThroughAStreetThatTheGameRidesToo) {
    testing_support::TempDir dir;
    SolveRequest r = request(400.0f);
    r.inputFile = dir.str() + "/line.txt";
    const Verdict v = solve(r);
    ASSERT_FALSE(v.failed) << v.message;
    EXPECT_TRUE(v.passable);
    EXPECT_GE(v.reached, 400.0f);

    // The line is input a player could give: the game, fed it, rides the same street to 400.
    const std::string stats = dir.str() + "/stats.json";
    const std::string command = std::string(TARMIRO_BINARY) + " --headless --scene SceneIngame --seed 1 --frames " +
                                std::to_string(v.lineFrames) + " --input " + r.inputFile + " --stats " + stats +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(stats);
    const auto run = nlohmann::json::parse(in)["game"]["runs"].at(0);
    EXPECT_TRUE(run["endedBy"].is_null()) << run.dump();
    EXPECT_GE(run["distance"].get<int>(), 400);
}

TEST(FairnessSolver, NamesTheStretchThatNoInputGetsThrough) {
    // Crates, a skip and crates side by side leave no gap as wide as the skater, and they are too
    // high to jump and too low to duck under.
    const std::vector<Placement> wall = {
        {"ObstacleCratesLeft", 250.0f}, {"ObstacleDumpsterCentre", 250.0f}, {"ObstacleCratesRight", 250.0f}};
    const Verdict v = solve(request(400.0f, wall));
    ASSERT_FALSE(v.failed) << v.message;
    EXPECT_FALSE(v.passable);
    EXPECT_NEAR(v.stretchTo, 250.0f, 2.0f);
    EXPECT_LT(v.stretchFrom, v.stretchTo);
    EXPECT_FALSE(v.carPhase);
    const std::vector<std::string> wallNames = {"ObstacleCratesLeft", "ObstacleDumpsterCentre", "ObstacleCratesRight"};
    EXPECT_NE(std::find(wallNames.begin(), wallNames.end(), v.fellOver), wallNames.end()) << v.fellOver;
    for (const std::string& name : wallNames)
        EXPECT_TRUE(std::any_of(v.around.begin(), v.around.end(), [&](const StreetThing& t) {
            return t.templateName == name && std::abs(t.z - 250.0f) < 0.01f;
        })) << name;
}

TEST(FairnessSolver, TheBotLeavesABinsLaneToDuckUnderTheBarBesideIt) {
    // Crates and a skip leave only the left lane open; 40 units on, a bin closes that lane and a duck
    // bar the other two. The space under the bar is open: a bot that took it for a wall stayed by
    // the bin.
    SolveRequest r = request(
        140.0f, {{"ObstacleCratesRight", 80.0f}, {"ObstacleDumpsterCentre", 80.0f}, {"HardDuckBarAndBin", 120.0f}});
    r.botSkill = 1.0f;
    const Verdict v = solve(r);
    ASSERT_FALSE(v.failed) << v.message;
    EXPECT_TRUE(v.passable);
    ASSERT_FALSE(v.bot.empty());
    EXPECT_FALSE(v.bot.front().fell) << "fell at " << v.bot.front().fallZ << " over " << v.bot.front().fellOver;
}

namespace {

struct KeepingCase {
    const char* what;
    std::uint64_t seed;
    float to;
    std::vector<Placement> placements;
};

}  // namespace

class FairnessStateKeeping : public testing::TestWithParam<KeepingCase> {};

// Paused processes (the tool's way) and input played again in a world of its own (the game's) keep
// the same states: the search takes the same lines to the same verdict.
TEST_P(FairnessStateKeeping, ForkAndReplayGiveTheSameVerdict) {
    const KeepingCase& c = GetParam();
    SolveRequest r = request(c.to, c.placements);
    r.seed = c.seed;
    const Verdict forked = solve(r);
    testing_support::TempDir dir;
    RideSetup ride;
    ride.assetsDir = r.assetsDir;
    ride.dataDir = dir.path() / "ride";
    ride.validate = false;  // checked once by the fork search's ride
    const Verdict replayed = solveByReplay(r, ride);
    ASSERT_FALSE(forked.failed) << forked.message;
    ASSERT_FALSE(replayed.failed) << replayed.message;
    EXPECT_EQ(replayed.passable, forked.passable) << c.what;
    EXPECT_FLOAT_EQ(replayed.reached, forked.reached);
    EXPECT_EQ(replayed.lineFrames, forked.lineFrames);
    EXPECT_EQ(replayed.frames, forked.frames) << "the same lines, frame for frame";
    EXPECT_EQ(replayed.falls, forked.falls);
    // Not the count of forks: the fork search's parent counts its child after fork() returns, by
    // which time a child may already have given the verdict.
    EXPECT_FLOAT_EQ(replayed.stretchFrom, forked.stretchFrom);
    EXPECT_FLOAT_EQ(replayed.stretchTo, forked.stretchTo);
    EXPECT_EQ(replayed.fellOver, forked.fellOver);
    EXPECT_EQ(replayed.around.size(), forked.around.size());
    if (replayed.falls > 0) {
        EXPECT_GT(replayed.replayedFrames, 0u) << "going back played the line again";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FairnessStateKeeping,
                         testing::Values(KeepingCase{"a street of seed 1", 1, 300.0f, {}},
                                         KeepingCase{"a street of seed 2", 2, 300.0f, {}},
                                         KeepingCase{"a street of seed 3", 3, 300.0f, {}},
                                         KeepingCase{"a wall across the street",
                                                     1,
                                                     300.0f,
                                                     {{"ObstacleCratesLeft", 250.0f},
                                                      {"ObstacleDumpsterCentre", 250.0f},
                                                      {"ObstacleCratesRight", 250.0f}}},
                                         KeepingCase{"a narrow way that needs going back",
                                                     1,
                                                     160.0f,
                                                     {{"ObstacleCratesRight", 80.0f},
                                                      {"ObstacleDumpsterCentre", 80.0f},
                                                      {"HardDuckBarAndBin", 120.0f}}}));
