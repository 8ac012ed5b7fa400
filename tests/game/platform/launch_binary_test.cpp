// The game binary started with no scene and no input: from the start-up scene through consent, the
// plugin's start and the loading scene into the main menu.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

TEST(LaunchBinary, AHeadlessRunFromTheFirstSceneReachesTheMainMenu) {
    testing_support::TempDir dir;
    const std::string dump = dir.str() + "/d.json";
    const std::string command = std::string(TARMIRO_BINARY) + " --headless --frames 600 --dump 600=" + dump +
                                " --data-dir " + dir.str() + "/data >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dump);
    const auto state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["scene"], "SceneMainMenu");
    // No dialog was due, so the answer was stored as not needed, and saved.
    std::ifstream prefs(dir.str() + "/data/preferences.json");
    const auto stored = nlohmann::json::parse(prefs, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("Consent_value", -1), 4);
}
