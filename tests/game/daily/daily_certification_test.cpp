// The day's street is certified off the frame's thread, in a world of its own, while the game's
// frames go on: the game's world stays current and its singletons its own, and the verdict is one
// line in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "daily/DailyStreet.h"
#include "engine/log.h"
#include "market/Configuration.h"
#include "market/Store.h"
#include "support/scene_fixture.h"

TEST(DailyCertification, TheDaysStreetIsSearchedBesideTheFramesAndItsVerdictLogged) {
    testing_support::SceneFixture f({.scene = "SceneMainMenu"});
    f.start();
    engine::LogCapture log;
    Daily::DailyStreet& daily = Daily::DailyStreet::of(f.world);
    daily.setToday(*Daily::Date::parse("2027-01-05"));
    const Market::Store* store = Market::Store::Instance();
    long frames = 0;
    // The search takes a fraction of a second of its own thread; the menu steps meanwhile.
    for (; !daily.certified() && frames < 2'000'000; ++frames) f.step();
    ASSERT_TRUE(daily.certified()) << daily.verdict();
    EXPECT_EQ(engine::World::current(), &f.world);
    EXPECT_EQ(Market::Store::Instance(), store) << "the search's world had a store of its own";
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::mainmenu) << "its runs did not move the game's screen";

    std::smatch m;
    const std::string line = daily.verdict();
    ASSERT_TRUE(std::regex_match(
        line, m,
        std::regex(R"(Daily street 2027-01-05: seed (\d+) passable to 5000 m \((\d+) frames searched, [0-9.]+ s\))")))
        << line;
    EXPECT_EQ(m[1].str(), std::to_string(daily.seed()));
    EXPECT_EQ(daily.seed(), Daily::seedOf(daily.today())) << "the day's own seed is passable";
    EXPECT_GT(std::stol(m[2].str()), 5000 * 60 / 40) << "frames enough to ride 5 km";
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, line)) << "logged once, as it is";
    EXPECT_FALSE(std::filesystem::exists(f.data().path() / "daily-check")) << "its rides' folder is gone";

    EXPECT_TRUE(daily.startAttempt());
    f.steps(2);
    EXPECT_EQ(f.world.sceneName(), "SceneIngame");
}
