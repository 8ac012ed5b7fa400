/*
 * Starts the built game binary through the shell and judges it by its exit code: 0 for a finished
 * run, 2 for bad arguments, 1 for data that cannot be loaded. The first test also parses the scene
 * dump the run leaves behind.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

// Runs the game binary with arguments; returns its exit code.
int runGame(const std::string& args) {
    const std::string command = std::string(TARMIRO_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A process ended by a signal has no exit code; -1 matches none of the expected codes, so a
    // crash fails the test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(GameBinary, RunsHeadlessAndDumpsTheScene) {
    testing_support::TempDir dir;
    const std::string out = dir.str() + "/out.json";
    // Asserted, not just expected, because the lines below parse a file that exists only after a
    // good run.
    ASSERT_EQ(runGame("--headless --frames 60 --data-dir " + dir.str() + " --dump 60=" + out), 0);
    std::ifstream in(out);
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["frame"], 60);
    ASSERT_TRUE(dump["objects"].is_array());
    ASSERT_FALSE(dump["objects"].empty());
    const auto& first = dump["objects"][0];
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "components", "children"})
        EXPECT_TRUE(first.contains(key)) << key;
}

TEST(GameBinary, BadArgumentsGiveExitCodeTwo) {
    EXPECT_EQ(runGame("--headless --frames ten"), 2);
    EXPECT_EQ(runGame("--headless --scene NoSuchScene --frames 1"), 2);
    EXPECT_EQ(runGame("--headless --input /no/such/file --frames 1"), 2);
}

TEST(GameBinary, BrokenDataStopsTheProgramAtLoadTime) {
    testing_support::TempDir assets;
    // The build list names the scene, and the scene names a component type that is not registered,
    // so the fault lies in the data and not in the arguments.
    assets.write("build.json", R"({"scenes": ["Start"]})");
    assets.write("scenes/Start.json", R"({"objects": [{"components": [{"type": "NoSuchBehaviour"}]}]})");
    EXPECT_EQ(runGame("--headless --frames 1 --assets " + assets.str()), 1);
}
