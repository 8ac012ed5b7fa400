// The run controller in the real run scene: the end of a run, continues, counters, pause and leaving.
#include <gtest/gtest.h>

#include <limits>

#include "engine/colliders.h"
#include "engine/log.h"
#include "game/core/run_fixture.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

constexpr const char* kGameOverLine = "entra al game over";

// Rides on until the skater goes down; the number of frames it took.
int rideIntoIt(RunScene& run, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
        run.frames(1);
        if (run.skater().isDown()) return i;
    }
    ADD_FAILURE() << "the skater never hit anything";
    return limit;
}

// Frames until the Lose moment is asked of the ad binding.
int framesUntilLoseAsked(RunScene& run, int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
        run.frames(1);
        if (run.asked("OnLose") > 0) return i;
    }
    return -1;
}

float authored(const engine::Behaviour& b, const char* field) {
    return b.type().findField(field)->write(b).get<float>();
}

int gameOverLines(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.text.find(kGameOverLine) != std::string::npos;
    return n;
}

}  // namespace

struct EndCase {
    bool online, signedIn, reported;
};

class RunEnd : public testing::TestWithParam<EndCase> {};

// Without coins and without a rewarded video the fall leads straight to the game over: the run's coins
// reach the inventory once, the best score becomes the coin count, the leaderboard hears it only online.
TEST_P(RunEnd, ACollisionFallsForASecondThenTheGameOverSavesTheRunOnce) {
    const EndCase c = GetParam();
    RunOptions options;
    options.online = c.online;
    options.signedIn = c.signedIn;
    RunScene run(options);
    engine::LogCapture log;
    run.wallAt(30.0f);
    for (int i = 0; i < 3; ++i) run.game().addCoin();

    rideIntoIt(run);
    EXPECT_EQ(run.played("audio/sfx/fall.wav"), 1);
    EXPECT_EQ(gameOverLines(log), 0) << "still falling";
    if (c.online) {
        const int fall = framesUntilLoseAsked(run);
        EXPECT_GE(fall, 59);
        EXPECT_LE(fall, 62) << "about one second";
        EXPECT_EQ(gameOverLines(log), 0) << "waits for the advertisement to close";
        run.closeLose();
    } else {
        run.seconds(1.1f);  // no network: the bridge answers the Lose moment at once
        EXPECT_EQ(run.asked("OnLose"), 0);
    }
    EXPECT_EQ(gameOverLines(log), 1);
    EXPECT_FLOAT_EQ(run.coinStock(), 3.0f);
    EXPECT_EQ(Configuration::Instance().getBestScore(), 3) << "the best score is the coin count";
    EXPECT_EQ(run.leaderboard, c.reported ? std::vector<int>{3} : std::vector<int>{});

    run.closeLose();  // a stray close later changes nothing
    run.seconds(0.5f);
    EXPECT_FLOAT_EQ(run.coinStock(), 3.0f);
    EXPECT_EQ(gameOverLines(log), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, RunEnd,
                         testing::Values(EndCase{true, true, true}, EndCase{false, true, false},
                                         EndCase{true, false, false}));

TEST(RunEnd, ALossWithinTheFirstMetresOffersAFreeContinueInsteadOfTheGameOver) {
    RunScene run;
    engine::LogCapture log;
    run.wallAt(6.0f);
    rideIntoIt(run);
    ASSERT_EQ(run.game().getCoinsToContinue(), 0);
    framesUntilLoseAsked(run);
    run.closeLose();
    EXPECT_EQ(gameOverLines(log), 0) << "the continue is offered";
    EXPECT_FLOAT_EQ(run.coinStock(), 0.0f) << "nothing saved yet";
}

TEST(RunEnd, TwoCollisionsCountOnce) {
    RunScene run;
    run.withoutTraffic();
    run.frames(30);
    run.skater().setCollision(false);
    run.frames(30);
    run.skater().setCollision(true);
    EXPECT_EQ(run.played("audio/sfx/fall.wav"), 1);
    const int more = framesUntilLoseAsked(run);
    EXPECT_GE(more, 29);
    EXPECT_LE(more, 32) << "the fall timer was set by the first collision only";
    EXPECT_EQ(run.asked("OnLose"), 1);
}

TEST(RunEnd, ACollisionDuringAJumpFallsWithoutALanding) {
    RunScene run;
    run.withoutTraffic();
    run.frames(10);
    run.frames(1, {0.0f, 1.0f});
    run.frames(10);
    run.skater().setCollision(false);
    run.seconds(1.0f, {1.0f, 1.0f});
    EXPECT_EQ(run.played("audio/sfx/jump_post.wav"), 0);
    EXPECT_NEAR(run.body().velocity().z, 0.0f, 1e-4f);
    EXPECT_EQ(run.skater().axis().x, 0.0f) << "input is ignored while down";
}

struct ContinueCase {
    float coins;
    bool rewarded;
    const char* how;
};

class RunContinue : public testing::TestWithParam<ContinueCase> {};

// A continue puts the skater back on the centre line at the same distance, clears what lies ahead and
// keeps the multiplier and the magnet time.
TEST_P(RunContinue, KeepsTheMultiplierAndTheMagnetTime) {
    const ContinueCase c = GetParam();
    RunOptions options;
    options.coins = c.coins;
    options.rewarded = c.rewarded;
    RunScene run(options);
    engine::LogCapture log;
    run.withoutCoins();
    run.wallAt(40.0f);
    run.game().setPowerUp("Multiplicador");
    run.frames(1, {1.0f, 0.0f});
    run.game().setPowerUp("Iman");
    for (int i = 0; i < 5; ++i) run.game().addCoin();
    rideIntoIt(run);
    framesUntilLoseAsked(run);
    run.closeLose();
    ASSERT_EQ(gameOverLines(log), 0) << "the continue is offered";
    // The continue screen closes itself when the player pays; here the test pays in its place.
    if (engine::Object* screen = run.world.find("GuiContinue(Clone)")) run.world.destroy(screen);

    Game& game = run.game();
    const int price = game.getCoinsToContinue();
    const float z = run.skaterObject().position().z;
    const float magnet = game.getImanTimer();
    const int multiplier = game.getMultiplier();
    ASSERT_GT(price, 0);
    ASSERT_GT(magnet, 0.0f);
    if (std::string(c.how) == "coins")
        game.setContinueCoins();
    else
        game.setContinueVideo();

    EXPECT_EQ(game.getMultiplier(), multiplier);
    EXPECT_FLOAT_EQ(game.getImanTimer(), magnet);
    EXPECT_FALSE(run.skater().isDown());
    EXPECT_FLOAT_EQ(run.skaterObject().position().x, 0.0f);
    EXPECT_NEAR(run.skaterObject().position().z, z, 1e-3f);
    const int paid = std::string(c.how) == "coins" ? price : 0;
    EXPECT_EQ(game.getTotalScore(), static_cast<int>(c.coins) + 10 - paid);

    run.seconds(1.0f);
    EXPECT_FALSE(run.skater().isDown()) << "the wall ahead was cleared";
    EXPECT_EQ(run.played("audio/sfx/rolling.wav"), 2) << "rolling again";
    game.setGameOver();
    EXPECT_FLOAT_EQ(run.coinStock(), c.coins + 10.0f - static_cast<float>(paid));
}

INSTANTIATE_TEST_SUITE_P(Table, RunContinue,
                         testing::Values(ContinueCase{100.0f, false, "coins"}, ContinueCase{0.0f, true, "video"}));

struct StackCase {
    int multiplierLevel, imanLevel;
};

class RunPowerUps : public testing::TestWithParam<StackCase> {};

TEST_P(RunPowerUps, MultipliersAddUpAndMagnetsStack) {
    const StackCase c = GetParam();
    RunOptions options;
    options.multiplierLevel = c.multiplierLevel;
    options.imanLevel = c.imanLevel;
    RunScene run(options);
    run.withoutTraffic();
    run.withoutCoins();
    // Only the power-ups the test hands over count: none lie on the street it rides.
    if (engine::Object* spawner = run.world.find("PowerUpsSpawner")) spawner->setActive(false);
    if (engine::Object* laid = run.world.find("PowerUps")) run.world.destroy(laid);
    Game& game = run.game();
    const int increment = game.type().findField("_multiplierLevelIncrement")->write(game).get<int>();
    const int start = c.multiplierLevel * increment + 1;
    const float perPickup = authored(game, "_imanMaxTime") + authored(game, "_imanLevelIncrement") * c.imanLevel;
    EXPECT_EQ(game.getMultiplier(), start);

    game.setPowerUp("Multiplicador");
    game.setPowerUp("Multiplicador");
    game.addCoin();
    EXPECT_EQ(game.getCoinsCount(), start + 2);
    game.setPowerUp("Multiplicador");
    game.addCoin();
    EXPECT_EQ(game.getCoinsCount(), 2 * start + 5) << "the next coin counts one more";

    game.setPowerUp("Iman");
    run.seconds(1.5f);
    game.setPowerUp("Iman");
    EXPECT_NEAR(game.getImanTimer(), 2.0f * perPickup - 1.5f, 0.02f);
    EXPECT_TRUE(game.getIman());
    game.setPowerUp("Coin");
    EXPECT_NEAR(game.getImanTimer(), 2.0f * perPickup - 1.5f, 0.02f) << "other tags change nothing";
    EXPECT_EQ(run.played("audio/sfx/powerup.wav"), 6);
    EXPECT_EQ(run.played("audio/sfx/coin.wav"), 2);

    run.seconds(2.0f * perPickup);
    EXPECT_FALSE(game.getIman());
}

INSTANTIATE_TEST_SUITE_P(Table, RunPowerUps, testing::Values(StackCase{0, 0}, StackCase{2, 3}));

TEST(RunPause, StopsTheRunAndResumes) {
    RunScene run;
    run.withoutTraffic();
    run.frames(30);
    run.game().setInPause();
    EXPECT_EQ(run.world.timeScale(), 0.0f);
    EXPECT_EQ(run.asked("ExitGame"), 1);
    const float z = run.skaterObject().position().z;
    run.frames(30);
    EXPECT_FLOAT_EQ(run.skaterObject().position().z, z);
    run.game().setInGame();
    run.frames(30);
    EXPECT_GT(run.skaterObject().position().z, z + 3.0f);
}

// Leaving a paused run through the options screen: that screen asks for the Lose moment and, when it
// closes, calls setMainMenu, which saves. The run controller hears the same close and must not save again.
TEST(RunPause, LeavingForTheMainMenuCreditsTheRunsCoinsOnce) {
    RunOptions options;
    options.coins = 20.0f;
    RunScene run(options);
    engine::LogCapture log;
    run.withoutTraffic();
    run.frames(30);
    for (int i = 0; i < 4; ++i) run.game().addCoin();
    run.game().setInPause();
    run.game().setMainMenu();
    EXPECT_EQ(run.world.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(run.coinStock(), 24.0f);
    run.closeLose();
    run.frames(2);
    EXPECT_FLOAT_EQ(run.coinStock(), 24.0f);
    EXPECT_EQ(gameOverLines(log), 0) << "no game-over screen on the way out";
    EXPECT_EQ(Configuration::Instance().getBestScore(), 4);
}

TEST(RunCounters, TheTotalOfAStockAtTheLargestIntStaysThereInsteadOfOverflowing) {
    RunOptions options;
    options.coins = 3.0e9f;  // beyond an int: the run holds it at the largest one
    RunScene run(options);
    run.withoutTraffic();
    run.frames(2);
    EXPECT_EQ(run.game().getTotalScore(), std::numeric_limits<int>::max());
    for (int i = 0; i < 5; ++i) run.game().addCoin();
    EXPECT_EQ(run.game().getTotalScore(), std::numeric_limits<int>::max());
}
