// A daily attempt ridden in the game, after a normal run has left its marks on the world, replays in
// a fresh game from its exported file alone (`tarmiro --input FILE`) to the end it states; a file
// whose stated end its replay misses is refused with a message and a non-zero exit. The same file
// also rides to its end in a side world beside the game's own run. An attempt ridden with a bought
// skater and upgrades replays with them, wherever it replays, on a save that has neither; one ridden
// on a screen with a notch replays with the HUD's buttons where they were, clear of it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "daily/DailyStreet.h"
#include "daily/GhostRide.h"
#include "engine/input_playback.h"
#include "game/core/run_fixture.h"
#include "register_types.h"
#include "support/game_process.h"
#include "support/scene_dump.h"
#include "support/temp_dir.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

// Rides by tilting the phone, a little one way and then the other, until the skater crashes.
void rideUntilTheCrash(RunScene& run) {
    for (int f = 0; f < 3600 && !run.skater().isDown(); ++f)
        run.step(testing_support::tilt((f / 45) % 2 ? 0.35f : -0.3f));
    ASSERT_TRUE(run.skater().isDown()) << "the ride never crashed";
}

// The attempt as the game recorded it: a normal run first, then the day's street.
// `pauseHeight`, when asked, gets where the HUD's pause button was during the attempt.
Daily::DailyRecording rideAnAttempt(RunOptions options = RunOptions::playing(), engine::SafeInsets insets = {},
                                    float* pauseHeight = nullptr) {
    RunScene run(options);
    rideUntilTheCrash(run);
    run.seconds(1.5f);
    run.closeLose();
    run.frames(30);
    Daily::DailyStreet& daily = Daily::DailyStreet::of(run.world);
    daily.setToday(*Daily::Date::parse("2027-01-05"));
    daily.assumeCertified(Daily::seedOf(daily.today()), "taken by the test");
    run.world.input().setSafeInsets(insets);
    EXPECT_TRUE(daily.startAttempt());
    run.step();  // the run scene loads at its end
    run.step();  // and the run is built
    EXPECT_TRUE(run.game().isDailyAttempt());
    if (pauseHeight) {
        run.step();
        const engine::Object* pause = run.world.find("btn_pause");
        EXPECT_TRUE(pause);
        *pauseHeight = pause ? pause->position().y : 0.0f;
    }
    rideUntilTheCrash(run);
    EXPECT_TRUE(daily.lastAttempt());
    return daily.lastAttempt().value_or(Daily::DailyRecording{});
}

testing_support::GameRun replay(const Daily::DailyRecording& attempt, const testing_support::TempDir& dir,
                                const std::string& more = "") {
    const std::string file = dir.str() + "/attempt.txt";
    std::ofstream(file, std::ios::binary) << attempt.toText();
    return testing_support::runGame("--headless --input " + file + " --data-dir " + dir.str() + "/data " + more,
                                    dir.path() / "replay.log");
}

}  // namespace

TEST(DailyReplayBinary, AnExportedAttemptReplaysInAFreshGameToItsStatedEnd) {
    const Daily::DailyRecording attempt = rideAnAttempt();
    ASSERT_GT(attempt.end.frames, 60);
    testing_support::TempDir dir;
    const testing_support::GameRun run = replay(attempt, dir);
    EXPECT_EQ(run.status, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
}

TEST(DailyReplayBinary, AReplayThatMissesTheStatedEndIsRefused) {
    Daily::DailyRecording attempt = rideAnAttempt();
    attempt.end.distance += 1;
    testing_support::TempDir dir;
    const testing_support::GameRun run = replay(attempt, dir);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.output.find("the recording states a crash at " + std::to_string(attempt.end.distance) + " m"),
              std::string::npos)
        << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
}

// A player with skater 3, three multiplier and two magnet levels: what a replay on fresh data
// (skater 0, nothing bought) would ride differently.
RunOptions aPlayerWithPurchases() {
    RunOptions o = RunOptions::playing();
    o.skaterType = 3;
    o.multiplierLevel = 3;
    o.imanLevel = 2;
    return o;
}

TEST(DailyReplayBinary, AnAttemptRiddenWithABoughtSkaterAndUpgradesReplaysWithThemInAFreshGame) {
    const Daily::DailyRecording attempt = rideAnAttempt(aPlayerWithPurchases());
    EXPECT_EQ(attempt.rider, (Daily::Rider{3, 3, 2}));
    testing_support::TempDir dir;
    const testing_support::GameRun run = replay(attempt, dir);
    EXPECT_EQ(run.status, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
}

TEST(DailyReplaySideWorld, AGhostRidesTheRecordedSkaterAndUpgradesOnASaveWithout) {
    const Daily::DailyRecording attempt = rideAnAttempt(aPlayerWithPurchases());
    RunScene game(RunOptions::playing());
    std::string error;
    const std::unique_ptr<Daily::GhostRide> ghost = Daily::GhostRide::start(game.world, attempt, error);
    ASSERT_TRUE(ghost) << error;
    while (ghost->step()) game.step(testing_support::tilt(0.2f));
    EXPECT_EQ(Daily::DailyStreet::of(ghost->world()).unmetEnd(), std::nullopt);
    const Game* ridden = ghost->world().findObjectOfType<Game>();
    ASSERT_TRUE(ridden);
    ASSERT_TRUE(ridden->getSkater());
    EXPECT_NE(ridden->getSkater()->name().find("3"), std::string::npos) << ridden->getSkater()->name();
}

// A notch's inset at the top moves the pause button down; a tap on it where it was must land on it again.
TEST(DailyReplayBinary, AnAttemptRiddenClearOfANotchReplaysWithThePauseButtonWhereItWas) {
    float recordedHeight = 0.0f;
    const Daily::DailyRecording attempt = rideAnAttempt(RunOptions::playing(), {300, 0, 0, 0}, &recordedHeight);
    testing_support::TempDir dir;
    const std::string dump = dir.str() + "/frame.json";
    const testing_support::GameRun run = replay(attempt, dir, "--dump 5=" + dump);
    ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    const nlohmann::json frame = nlohmann::json::parse(testing_support::readFile(dump));
    const nlohmann::json* pause = nullptr;
    auto findPause = [&](const nlohmann::json& objects, auto& self) -> void {
        for (const auto& o : objects) {
            if (o["name"] == "btn_pause") pause = &o;
            if (!pause) self(o["children"], self);
        }
    };
    findPause(frame["objects"], findPause);
    ASSERT_TRUE(pause);
    EXPECT_FLOAT_EQ((*pause)["position"][1].get<float>(), recordedHeight) << "in a fresh game";

    RunScene game(RunOptions::playing());
    std::string error;
    const std::unique_ptr<Daily::GhostRide> ghost = Daily::GhostRide::start(game.world, attempt, error);
    ASSERT_TRUE(ghost) << error;
    for (int f = 0; f < 5; ++f) ghost->step();
    const engine::Object* ghostsPause = ghost->world().find("btn_pause");
    ASSERT_TRUE(ghostsPause);
    EXPECT_FLOAT_EQ(ghostsPause->position().y, recordedHeight) << "in the ghost's world";
}

// A ghost's way: the recording played into a side world of its own on the game's thread, stepped
// beside the game's own attempt, rides to the same crash, and the game's world stays the current one.
TEST(DailyReplaySideWorld, ARecordingRidesToItsEndInASideWorldBesideTheGamesRun) {
    const Daily::DailyRecording attempt = rideAnAttempt();
    RunScene game(RunOptions::playing());
    const Game* gamesRun = Game::Instance();
    testing_support::TempDir data;
    engine::WorldConfig config{TARMIRO_ASSETS_DIR, data.path(), attempt.seed};
    config.side = true;
    engine::World ghost(config);
    registerGameTypes(ghost.types());
    std::string error;
    std::unique_ptr<engine::InputPlayback> input = engine::InputPlayback::parse(attempt.toText(), error);
    ASSERT_TRUE(input) << error;
    if (input->screen()) ghost.input().setScreenSize(*input->screen());
    Daily::DailyStreet::of(ghost).replay(*Daily::Date::parse(attempt.date), attempt.seed, attempt.end);
    ghost.createPersistentObjects();
    ghost.loadSceneNow("SceneIngame");
    EXPECT_EQ(engine::World::current(), &game.world);
    for (long f = 1; f <= attempt.end.frames; ++f) {
        ghost.step(1.0f / 60.0f, input->frame(f, ghost.platform()));
        game.step(testing_support::tilt(0.2f));
    }
    EXPECT_EQ(Daily::DailyStreet::of(ghost).unmetEnd(), std::nullopt);
    EXPECT_EQ(engine::World::current(), &game.world);
    EXPECT_EQ(Game::Instance(), gamesRun) << "the game's run kept its controller";
}
