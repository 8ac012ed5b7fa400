// The preferences as a player meets them: the game binary started headless on a data folder whose
// preferences file holds values from a damaged store, or that cannot keep files at all.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/scene_dump.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Each test gets a fresh fixture and with it a temporary folder of its own, which holds the data
// folder, the log and the dump side by side.
class PreferencesBinary : public ::testing::Test {
protected:
    // Names the path without creating anything, which lets one test put a plain file there instead
    // of a folder.
    std::string data() const { return dir.str() + "/data"; }
    std::string logFile() const { return dir.str() + "/log.txt"; }
    // With exceptions turned off, text that is not JSON comes back as a discarded value, for which
    // is_object() is false.
    nlohmann::json storedPreferences() const {
        return nlohmann::json::parse(testing_support::readFile(data() + "/preferences.json"), nullptr, false);
    }
    nlohmann::json readDump() const {
        return nlohmann::json::parse(testing_support::readFile(dir.str() + "/dump.json"), nullptr, false);
    }
    TempDir dir;
};

TEST_F(PreferencesBinary, AStoredSkaterTypeThatNamesNoSkaterStillGivesARun) {
    dir.write("data/preferences.json", R"({"SkaterType": 99})");
    const auto run = testing_support::runGame(
        "--headless --scene SceneIngame --frames 2 --dump 2=" + dir.str() + "/dump.json --data-dir " + data(),
        logFile());
    ASSERT_EQ(run.status, 0) << run.output;
    // The dump is taken at frame 2, the last one asked for, so a Skater in it shows that the run
    // was built in spite of the 99.
    EXPECT_NE(testing_support::findComponentInDump(readDump(), "Skater"), nullptr) << run.output;
    EXPECT_NE(run.output.find("the stored skater type 99 has no skater; riding skater 0"), std::string::npos)
        << run.output;
}

TEST_F(PreferencesBinary, SkaterSelectionStoresTheSkaterItShowsAndAnEarlyErrorExitKeepsIt) {
    dir.write("data/preferences.json", R"({"SkaterType": 99})");
    // The dump cannot be written: the game stops with an error at frame 5, past the selection's start.
    const auto run =
        testing_support::runGame("--headless --scene SceneSkaterSelection --frames 10 --dump 5=" + dir.str() +
                                     "/no/such/folder/d.json" + " --data-dir " + data(),
                                 logFile());
    // Status 1 confirms that the failed dump ended the game; after a normal end at frame 10, the
    // stored value would say nothing about an early exit.
    EXPECT_EQ(run.status, 1) << run.output;
    // The fallback of -1 keeps a missing key from passing as skater 0.
    EXPECT_EQ(storedPreferences().value("SkaterType", -1), 0) << run.output;
}

TEST_F(PreferencesBinary, AnUnknownInputModeSteersByTilt) {
    dir.write("data/preferences.json", R"({"InputMode": 7})");
    // The script's one line tilts the device from frame 1, and the check at frame 90 leaves the
    // skater time to move sideways.
    dir.write("tilt.txt", "1 accel 0.6 0 -1\n");
    const auto run =
        testing_support::runGame("--headless --scene SceneIngame --frames 90 --invulnerable --input " + dir.str() +
                                     "/tilt.txt --dump 90=" + dir.str() + "/dump.json --data-dir " + data(),
                                 logFile());
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json dump = readDump();
    // Looks through the top-level objects and their components but not through children. The
    // pointer leads into the dump, which has to outlive it.
    const nlohmann::json* skater = nullptr;
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "Skater") skater = &o;
    ASSERT_NE(skater, nullptr);
    // The sign is dropped because either side will do: what counts is that the tilt was obeyed.
    EXPECT_GT(std::fabs((*skater)["position"][0].get<double>()), 1.0) << "the skater left the centre lane";
    EXPECT_NE(run.output.find("the stored input mode 7 is unknown; steering by gestures"), std::string::npos);
}

TEST_F(PreferencesBinary, AFileThatCannotBeReadIsKeptAsideBeforeTheFirstSaveReplacesIt) {
    // JSON cut off inside a key, well-formed JSON with a string where the score's number belongs,
    // and well-formed JSON holding one string of 300 * 1024 = 307200 characters.
    const std::vector<std::string> texts = {"{\"Sound\": 0, \"Best", R"({"Sound": 0, "BestScore": "many"})",
                                            "{\"x\": \"" + std::string(300 * 1024, 'x') + "\"}"};
    for (const std::string& text : texts) {
        // Each text starts with an empty folder, or the file kept aside in the round before would
        // be counted again below.
        std::filesystem::remove_all(data());
        dir.write("data/preferences.json", text);
        // Skater selection stores the skater it shows at its start, a change to write.
        const auto run = testing_support::runGame(
            "--headless --scene SceneSkaterSelection --frames 3 --data-dir " + data(), logFile());
        ASSERT_EQ(run.status, 0) << run.output;
        std::vector<std::filesystem::path> aside;
        // rfind from position 0 can match only at the start of the name, which makes this a prefix
        // test; whatever follows the dash is left open.
        for (const auto& e : std::filesystem::directory_iterator(data()))
            if (e.path().filename().string().rfind("preferences.json.unreadable-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u) << text.substr(0, 40) << "\n" << run.output;
        EXPECT_EQ(testing_support::readFile(aside[0].string()), text);
        EXPECT_NE(run.output.find("Preferences: the file that could not be read is kept as " + aside[0].string()),
                  std::string::npos);
        // The new file must parse as an object, so the damaged text was really replaced and not
        // just copied aside.
        EXPECT_TRUE(storedPreferences().is_object());
    }
}

TEST_F(PreferencesBinary, AnUnusableDataFolderIsSaidOnceAndTheGamePlaysOn) {
    // A plain file already holds the folder's name, so the folder cannot be created and nothing
    // can be stored in it.
    dir.write("data", "a file where the folder should be");
    const auto run = testing_support::runGame(
        "--headless --autoplay --bot-skill 0 --scene SceneIngame --frames 900 --data-dir " + data(), logFile());
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string line = "tarmiro: the data folder " + data() + " cannot keep the game's progress";
    const auto first = run.output.find(line);
    // This has to stop the test when the line is missing: npos + 1 wraps round to 0, and the
    // search below would find nothing and pass.
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << "said once";
    EXPECT_NE(run.output.find("Save to path failed"), std::string::npos) << "the session still played to a save";
}

}  // namespace
