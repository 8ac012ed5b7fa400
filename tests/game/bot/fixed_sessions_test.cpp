// Fixed, seeded sessions of the game binary end in a known state: a guard that work on the engine
// (caches, registries, physics bookkeeping) changes how fast a frame runs, never what it does.
//
// The hash is the gameplay hash: the screens' layout does not move it.
// When the expected hash moves:
// - after a change to the engine alone, the change is wrong: find out what it altered;
// - after a deliberate change to what the game does (authored templates or scenes, a generator, a
//   rule of the run, the bot), run scripts/record-sessions, which writes every session's new hash and
//   runs here (and makes the replay sessions again), and commit them with the change, saying why in
//   the commit message.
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
    const char* gameplayHash;  // of the objects off the screens, their names, places and turns at the end
    const char* runs;          // each run as distance/coins/continues/what ended it (- when nothing did)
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
    {"invulnerable ride", "--invulnerable --scene SceneIngame --frames 6000 --seed 3", "15bf4b12a7423ead",
     "3075/2577/0/-"},
    {"bot from start-up", "--autoplay --seed 2 --bot-skill 0.3 --frames 9000", "5190442147dd299d",
     "227/6/0/ObstacleCratesLeft 1184/549/0/CarGreen 125/7/0/ObstacleBarrierWide 477/75/0/ObstacleBarrierWide "
     "791/79/0/ObstacleBarrelsCentre 36/0/0/-"},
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
        EXPECT_EQ(json["gameplayHash"].get<std::string>(), s.gameplayHash)
            << s.what << " (" << s.args << "): see the top of this file for when to update the hash";
        EXPECT_EQ(runsOf(json), s.runs) << s.what << " (" << s.args << "): the runs played";
    }
}
