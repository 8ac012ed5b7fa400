// Fixed, seeded sessions of the game binary end in a known state: a guard that work on the engine
// (caches, registries, physics bookkeeping) changes how fast a frame runs, never what it does.
//
// When the expected hash moves:
// - after a change to the engine alone, the change is wrong: find out what it altered;
// - after a deliberate change to what the game does (authored templates or scenes, a generator, a
//   rule of the run, the bot), run the session by hand and paste its new hash here in the same
//   commit, saying why in the commit message:
//       build/tarmiro --headless <ARGS below> --stats out.json && grep stateHash out.json
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

struct FixedSession {
    const char* what;
    const char* args;
    const char* stateHash;
};

// An invulnerable ride of 100 s through every kind of batch, and a bot that starts from the first
// scene, goes through the menus, skips the tutorial and plays four runs with falls and retries.
constexpr FixedSession kSessions[] = {
    {"invulnerable ride", "--invulnerable --scene SceneIngame --frames 6000 --seed 3", "62c926c823c2438c"},
    {"bot from start-up", "--autoplay --seed 2 --bot-skill 0.3 --frames 9000", "b3cab2cc480b5ac9"},
};

}  // namespace

TEST(FixedSessions, EndInTheCommittedState) {
    for (const FixedSession& s : kSessions) {
        testing_support::TempDir dir;
        const std::string stats = dir.str() + "/stats.json";
        const std::string command = std::string(TARMIRO_BINARY) + " --headless " + s.args + " --data-dir " +
                                    dir.str() + "/data --stats " + stats + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.what;
        std::ifstream in(stats);
        const auto json = nlohmann::json::parse(in);
        EXPECT_EQ(json["stateHash"].get<std::string>(), s.stateHash)
            << s.what << " (" << s.args << "): see the top of this file for when to update the hash";
    }
}
