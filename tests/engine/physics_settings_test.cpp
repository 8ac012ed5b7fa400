/*
 * Feeds JSON text to the physics settings reader and checks both the struct it returns and what it
 * logs. One test gives good values; the other runs a table of faulty inputs, each of which must
 * name its fault in the log and leave the settings at their defaults. Both turn layer names into
 * numbers through the same small map.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "physics/physics_settings.h"

using engine::Json;
using engine::physics_detail::readPhysicsSettings;

namespace {

const std::map<std::string, int, std::less<>> kLayers = {{"Default", 0}, {"Coin", 8}, {"Obstacle", 9}};

TEST(PhysicsSettings, ReadsTheBuildsPhysics) {
    const auto s = readPhysicsSettings(Json::parse(R"({"gravity": [0, -20, 1], "fixedStep": 0.02, "maxSubSteps": 3,
        "ignore": [["Coin", "Coin"], ["Obstacle", 0]]})"),
                                       kLayers);
    EXPECT_EQ(s.gravity, engine::Vec3(0, -20, 1));
    EXPECT_FLOAT_EQ(s.fixedStep, 0.02f);
    EXPECT_EQ(s.maxSubSteps, 3);
    EXPECT_FALSE(s.layersCollide(8, 8));
    // The pair is given once, as a name and a number, 9 and 0, but must hold in both orders.
    EXPECT_FALSE(s.layersCollide(0, 9));
    EXPECT_FALSE(s.layersCollide(9, 0));
    EXPECT_TRUE(s.layersCollide(8, 9));
    EXPECT_TRUE(s.layersCollide(0, 0));
}

TEST(PhysicsSettings, FaultsAreLoggedAndDefaulted) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"gravity": [0, "down", 0]})", "gravity"},
        {R"({"gravity": [0, -9]})", "gravity"},
        {R"({"fixedStep": 0})", "fixedStep"},
        {R"({"fixedStep": "fast"})", "fixedStep"},
        {R"({"maxSubSteps": 0})", "maxSubSteps"},
        {R"({"maxSubSteps": 2.5})", "maxSubSteps"},
        {R"({"ignore": [["Coin", "Nowhere"]]})", "ignore[0]"},
        {R"({"ignore": [["Coin", 40]]})", "ignore[0]"},
        {R"({"ignore": [["Coin"]]})", "ignore[0]"},
        {R"({"ignore": "Coin"})", "ignore"},
        {R"([1, 2])", "expected an object"},
    };
    // Each row has a single fault, so the logged text can be tied to it.
    for (const Case& c : cases) {
        engine::LogCapture log;
        const auto s = readPhysicsSettings(Json::parse(c.json), kLayers);
        EXPECT_TRUE(log.contains(c.logged)) << c.json;
        EXPECT_EQ(s.gravity, engine::Vec3(0, -9.81f, 0)) << c.json;
        EXPECT_FLOAT_EQ(s.fixedStep, 1.0f / 60.0f) << c.json;
        EXPECT_EQ(s.maxSubSteps, 8) << c.json;
        // A refused entry must not switch off even one pair. ASSERT ends the whole test at the
        // first bad pair instead of printing up to 1024 failures.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) ASSERT_TRUE(s.layersCollide(a, b)) << c.json;
    }
}

}  // namespace
