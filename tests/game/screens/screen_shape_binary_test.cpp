// The game binary told the screen's shape and insets on the command line: the main menu's bottom row
// keeps to the bottom of a 9:20 screen, and moves in where a gesture bar is wider than its room.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

namespace {

// The height of the main menu's bottom row in a dump of the main menu (NaN when it is missing).
float rowHeight(const nlohmann::json& state) {
    for (const auto& o : state["objects"])
        if (o["name"] == "GuiMainMenu(Clone)")
            for (const auto& c : o["children"])
                if (c["name"] == "Row") return c["position"][1].get<float>();
    return NAN;
}

}  // namespace

TEST(ScreenShapeBinary, TheCommandLineSetsTheScreenAndItsInsets) {
    struct Case {
        const char* args;
        float rowY;
    };
    // The row is authored 3.8 below the middle of the 9:16 design with 0.6 of room under it; a 9:20
    // screen is 12.5 units tall (192 pixels a unit), so a gesture bar of 200 pixels (1.0417 units) takes
    // 0.4417 more than that room.
    const Case cases[] = {
        {"", -3.8f}, {"--screen 1080x2400", -5.05f}, {"--screen 1080x2400 --safe-area 100,200,0,0", -5.05f + 0.44167f}};
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        const std::string dump = dir.str() + "/d.json";
        const std::string command = std::string(TARMIRO_BINARY) + " --headless --scene SceneMainMenu --frames 5 " +
                                    c.args + " --dump 5=" + dump + " --data-dir " + dir.str() + "/data >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << c.args;
        std::ifstream in(dump);
        const auto state = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(state.is_object()) << c.args;
        EXPECT_NEAR(rowHeight(state), c.rowY, 1e-3f) << c.args;
    }
}
