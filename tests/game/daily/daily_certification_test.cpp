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
#include "platform/GameServicesManager.h"
#include "platform/PrivacyManager.h"
#include "platform/QbAds.h"
#include "solver/Ride.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"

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

// A checker's ride beside the game, made as the certification makes it: the run scene with only what
// a run needs. The platform's services stay the game's: the ride's world binds no ads and no game
// services of its own (on a phone, a second binding of the ad network).
TEST(DailyCertification, ACheckersWorldBindsNoAdsOrServices) {
    testing_support::SceneFixture f({.scene = "SceneMainMenu"});
    f.start();
    testing_support::TempDir data;
    RideSetup setup;
    setup.assetSource = f.world.assets().sharedSource();
    setup.dataDir = data.path();
    setup.side = true;
    setup.validate = false;
    engine::LogCapture log;
    Ride ride(setup);
    for (int i = 0; i < 60; ++i) ride.step({});
    EXPECT_GT(ride.z(), 0.0f) << "the run rode";
    EXPECT_TRUE(ride.world().findObjectOfType<Market::Store>()) << "its upgrades come from a store of its own";
    EXPECT_EQ(ride.world().findObjectOfType<QbAds>(), nullptr);
    EXPECT_EQ(ride.world().findObjectOfType<GameServicesManager>(), nullptr);
    EXPECT_EQ(ride.world().findObjectOfType<PrivacyManager>(), nullptr);
    EXPECT_FALSE(log.contains("QbAds")) << "no ad binding was made";
    EXPECT_FALSE(log.contains("GameServicesManager")) << "no connection to the game services";
    EXPECT_EQ(engine::World::current(), &f.world);
}
