// Watching a daily attempt again from its game over, on the real run scene: the watch rides the
// attempt's recording to the same crash whatever the player does meanwhile, and earns nothing.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "daily/DailyStreet.h"
#include "engine/files.h"
#include "game/core/run_fixture.h"
#include "market/Configuration.h"
#include "market/RunCredit.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

constexpr int kLongestRide = 60 * 240;

// The device tilted one way for a while, then the other: a line of the player's own.
float playersTilt(int frame) {
    return (frame / 150) % 2 == 0 ? 0.5f : -0.4f;
}

engine::Object* gameOverPart(RunScene& run, const std::string& path) {
    engine::Object* o = run.world.find("GuiGameOver(Clone)");
    return o ? o->findChild(path) : nullptr;
}

// Steps until the game over shows, closing the Lose moment when one is asked for.
void rideToTheGameOver(RunScene& run, const std::function<engine::FrameInput(int)>& input) {
    for (int i = 0; i < kLongestRide && !gameOverPart(run, ""); ++i) {
        if (run.asked("OnLose") > 0 && run.game().isDailyAttempt()) run.closeLose();
        run.step(input(i));
    }
    ASSERT_NE(gameOverPart(run, ""), nullptr);
    run.step();  // the screen starts
}

}  // namespace

TEST(DailyWatch, RidesTheAttemptToItsCrashWhateverThePlayerDoesAndEarnsNothing) {
    auto data = std::make_shared<testing_support::TempDir>();
    RunOptions o = RunOptions::playing();
    o.daily = "2027-01-05";
    RunScene run(o, data);
    rideToTheGameOver(run, [](int i) { return testing_support::tilt(playersTilt(i)); });
    Daily::DailyStreet& daily = Daily::DailyStreet::of(run.world);
    ASSERT_TRUE(daily.lastAttempt());
    const Daily::AttemptEnd attempt = daily.lastAttempt()->end;
    ASSERT_GT(attempt.coins, 0) << "the fixture must show that a watch's coins are not credited";
    const float stock = run.coinStock();
    const std::string bestPath = engine::Files::combine(data->path().string(), Daily::DailyStreet::kBestFile);
    const std::optional<std::string> bestBefore = engine::Files::readAllText(bestPath);
    ASSERT_TRUE(bestBefore);
    const int onLoseBefore = run.asked("OnLose");

    engine::Object* watch = gameOverPart(run, "Row/btn_watch");
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(watch->activeSelf());
    run.tap(*watch);
    run.step();
    ASSERT_TRUE(run.game().isWatching());
    EXPECT_EQ(gameOverPart(run, ""), nullptr);
    // The player tilts the other way and keeps a finger on the street all along.
    const engine::Touch finger = testing_support::touch(0, engine::TouchPhase::Stationary, {300.0f, 1200.0f});
    for (int i = 0; i < kLongestRide && !daily.lastWatchEnd(); ++i) {
        engine::FrameInput player = testing_support::tilt(-playersTilt(i));
        player.touches.push_back(finger);
        run.step(player);
        EXPECT_EQ(run.coinStock(), stock) << "frame " << i;
    }
    ASSERT_TRUE(daily.lastWatchEnd()) << "the watch never crashed";
    EXPECT_EQ(*daily.lastWatchEnd(), attempt) << "the same crash frame, distance and coins";
    EXPECT_FALSE(run.world.playingInput()) << "after the crash the player's input is the player's again";

    rideToTheGameOver(run, [](int) { return engine::FrameInput{}; });
    EXPECT_EQ(run.asked("OnLose"), onLoseBefore) << "no advertisement after a watch";
    EXPECT_FLOAT_EQ(run.coinStock(), stock) << "the attempt's coins were credited once, at its end";
    EXPECT_FALSE(std::filesystem::exists(data->path() / Market::RunCredit::kFileName));
    EXPECT_EQ(engine::Files::readAllText(bestPath), bestBefore) << "a watch is no attempt for the day's best";
    EXPECT_EQ(Configuration::Instance().getBestScore(), 0);
    EXPECT_TRUE(run.leaderboard.empty());
    EXPECT_EQ(daily.lastAttempt()->end, attempt) << "the game over still offers the attempt, not the watch";
    EXPECT_TRUE(gameOverPart(run, "Row/btn_watch")->activeSelf()) << "it can be watched again";
}

TEST(DailyWatch, ANormalRunsGameOverOffersNoWatch) {
    RunScene run;
    run.withoutCoins();
    run.wallAt(30.0f);
    for (int i = 0; i < 900 && !run.skater().isDown(); ++i) run.frames(1);
    for (int i = 0; i < 300 && run.asked("OnLose") == 0; ++i) run.frames(1);
    run.closeLose();
    run.frames(2);
    ASSERT_NE(gameOverPart(run, ""), nullptr);
    EXPECT_FALSE(gameOverPart(run, "Row/btn_watch")->activeSelf());
}

// The player's own input during a watch: a tap switches between normal and double speed (the app's
// steps a picture, the step itself unchanged), the back key leaves for the main menu.
TEST(DailyWatch, ATapSwitchesTheSpeedAndTheBackKeyLeavesForTheMainMenu) {
    RunOptions o = RunOptions::playing();
    o.daily = "2027-01-05";
    RunScene run(o);
    rideToTheGameOver(run, [](int i) { return testing_support::tilt(playersTilt(i)); });
    run.tap(*gameOverPart(run, "Row/btn_watch"));
    run.step();
    ASSERT_TRUE(run.game().isWatching());
    const engine::Vec2 street{540.0f, 1200.0f};
    for (const int expected : {2, 1, 2}) {
        run.step(testing_support::touches({testing_support::touch(0, engine::TouchPhase::Began, street)}));
        run.step(testing_support::touches({testing_support::touch(0, engine::TouchPhase::Ended, street)}));
        EXPECT_EQ(run.world.stepsPerPicture(), expected);
        EXPECT_FLOAT_EQ(run.world.time().deltaTime, 1.0f / 60.0f) << "never a longer step";
    }
    engine::FrameInput back;
    back.keysDown[static_cast<int>(engine::Key::Back)] = true;
    run.step(back);
    run.step();
    EXPECT_EQ(run.world.sceneName(), "SceneMainMenu");
    EXPECT_FALSE(run.world.playingInput());
    EXPECT_EQ(run.world.stepsPerPicture(), 1) << "the next run plays at normal speed";
    EXPECT_FALSE(Daily::DailyStreet::of(run.world).lastWatchEnd()) << "a watch left before its crash ends nowhere";
}
