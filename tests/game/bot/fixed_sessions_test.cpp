// Fixed, seeded sessions of the game binary end in a known state: a guard that work on the engine
// (caches, registries, physics bookkeeping) changes how fast a frame runs, never what it does.
//
// When the expected hash moves:
// - after a change to the engine alone, the change is wrong: find out what it altered;
// - after a deliberate change to what the game does (authored templates or scenes, a generator, a
//   rule of the run, the bot, the screens' layout), run the session by hand and paste its new hash
//   (and runs, when they changed) here in the same commit, saying why in the commit message:
//       build/tarmiro --headless <ARGS below> --stats out.json && grep stateHash out.json
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

struct FixedSession {
    const char* what;
    const char* args;
    const char* stateHash;  // of every object's name and place at the end
    const char* runs;       // each run as distance/coins/continues/what ended it (- when nothing did)
};

// The runs of the statistics file in the form of FixedSession::runs: the end state alone forgets the
// runs before the last one.
std::string runsOf(const nlohmann::json& stats) {
    std::string out;
    for (const auto& run : stats["game"]["runs"]) {
        if (!out.empty()) out += " ";
        out += std::to_string(run["distance"].get<int>()) + "/" + std::to_string(run["coins"].get<int>()) + "/" +
               std::to_string(run["continues"].get<int>()) + "/" +
               (run["endedBy"].is_null() ? std::string("-") : run["endedBy"].get<std::string>());
    }
    return out;
}

// An invulnerable ride of 100 s through every kind of batch, and a bot that starts from the first
// scene, goes through the menus, skips the tutorial and plays runs with falls, a continue and retries.
constexpr FixedSession kSessions[] = {
    {"invulnerable ride", "--invulnerable --scene SceneIngame --frames 6000 --seed 3", "cec0f3281c271016",
     "3075/2577/0/-"},
    {"bot from start-up", "--autoplay --seed 2 --bot-skill 0.3 --frames 9000", "738ef2ede0988b0e",
     "227/3/0/ObstacleCratesLeft 394/29/0/ObstacleBarrierWide 794/154/0/ObstacleCratesRight 1505/365/1/CarYellow "
     "70/3/0/-"},
};

}  // namespace

TEST(FixedSessions, EndInTheCommittedState) {
    for (const FixedSession& s : kSessions) {
        testing_support::TempDir dir;
        const std::string stats = dir.str() + "/stats.json";
        const std::string command = std::string(TARMIRO_BINARY) + " --headless " + s.args + " --data-dir " + dir.str() +
                                    "/data --stats " + stats + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.what;
        std::ifstream in(stats);
        const auto json = nlohmann::json::parse(in);
        EXPECT_EQ(json["stateHash"].get<std::string>(), s.stateHash)
            << s.what << " (" << s.args << "): see the top of this file for when to update the hash";
        EXPECT_EQ(runsOf(json), s.runs) << s.what << " (" << s.args << "): the runs played";
    }
}
