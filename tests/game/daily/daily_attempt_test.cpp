// A daily attempt on the real run scene: its street is the day's seed's alone, whatever the world's
// seed, the data folder or the input; no continue is offered; its end reports to neither the best
// score nor the leaderboard, and its coins go to the inventory; the day's best is kept on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "daily/DailyStreet.h"
#include "engine/files.h"
#include "engine/log.h"
#include "game/core/run_fixture.h"
#include "market/Configuration.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

constexpr const char* kDay = "2027-01-05";

RunOptions daily(std::uint64_t worldSeed = 7, const char* day = kDay) {
    RunOptions o;
    o.seed = worldSeed;
    o.daily = day;
    return o;
}

// An obstacle as it was laid: its name and place (in centimetres) at the end of the frame it came.
using Laid = std::tuple<std::string, long, long>;

struct Street {
    std::set<Laid> laid;
    float farthest = 0.0f;  // how far ahead the obstacles were laid
};

// The obstacles laid while the skater rides steering `steer` until it crashes or `frames` pass.
Street ride(RunScene& run, float steer, int frames = 900) {
    Street s;
    std::set<const engine::Object*> known;
    for (int i = 0; i < frames && !run.skater().isDown(); ++i) {
        run.frames(1, {steer, 0.0f});
        for (const engine::Object* o : run.contents("Obstacles")) {
            if (!known.insert(o).second) continue;
            const engine::Vec3 p = o->position();
            s.laid.insert({o->name(), std::lround(p.x * 100.0f), std::lround(p.z * 100.0f)});
            s.farthest = std::max(s.farthest, p.z);
        }
    }
    return s;
}

// What both streets laid, up to where the shorter ride had laid its own.
std::pair<std::set<Laid>, std::set<Laid>> commonStretch(const Street& a, const Street& b) {
    const float to = std::min(a.farthest, b.farthest);
    auto within = [to](const Street& s) {
        std::set<Laid> out;
        for (const Laid& l : s.laid)
            if (static_cast<float>(std::get<2>(l)) <= to * 100.0f) out.insert(l);
        return out;
    };
    return {within(a), within(b)};
}

struct StreetCase {
    const char* what;
    std::uint64_t worldSeed;
    const char* day;
    float steer;
    bool same;
};

}  // namespace

class DailyStreetRide : public testing::TestWithParam<StreetCase> {};

// Each ride has a fresh data folder of its own, as two players' phones do.
TEST_P(DailyStreetRide, IsTheDaysSeedsAlone) {
    const StreetCase c = GetParam();
    Street first, second;
    {
        RunScene run(daily());
        ASSERT_TRUE(run.game().isDailyAttempt());
        first = ride(run, 0.0f);
    }
    {
        RunScene run(daily(c.worldSeed, c.day));
        second = ride(run, c.steer);
    }
    const auto [a, b] = commonStretch(first, second);
    ASSERT_GE(a.size(), 5u) << "the rides laid too little to compare";
    if (c.same)
        EXPECT_EQ(a, b) << c.what;
    else
        EXPECT_NE(a, b) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, DailyStreetRide,
                         testing::Values(StreetCase{"another world's seed and folder", 1234, kDay, 0.0f, true},
                                         StreetCase{"other input", 7, kDay, 0.7f, true},
                                         StreetCase{"the next day", 7, "2027-01-06", 0.0f, false}));

namespace {

// Rides into a wall at `z` with `coins` picked up on the way, and closes the Lose moment.
void crashWith(RunScene& run, int coins, float z = 30.0f) {
    run.withoutCoins();
    run.wallAt(z);
    for (int i = 0; i < coins; ++i) run.game().addCoin();
    for (int i = 0; i < 900 && !run.skater().isDown(); ++i) run.frames(1);
    ASSERT_TRUE(run.skater().isDown());
    for (int i = 0; i < 300 && run.asked("OnLose") == 0; ++i) run.frames(1);
    run.closeLose();
    run.frames(2);
}

}  // namespace

TEST(DailyAttempt, OffersNoContinueAndReportsToNeitherTheBestScoreNorTheLeaderboard) {
    RunOptions o = daily();
    o.coins = 500.0f;  // enough to pay for a continue
    o.rewarded = true;
    RunScene run(o);
    crashWith(run, 3);
    EXPECT_EQ(run.world.find("GuiContinue(Clone)"), nullptr);
    EXPECT_NE(run.world.find("GuiGameOver(Clone)"), nullptr);
    EXPECT_FLOAT_EQ(run.coinStock(), 503.0f) << "the coins go to the inventory as any run's";
    EXPECT_EQ(Configuration::Instance().getBestScore(), 0);
    EXPECT_TRUE(run.leaderboard.empty());
    EXPECT_FALSE(run.game().isNewBest());
}

TEST(DailyAttempt, ANormalRunIsNoDailyAttempt) {
    RunScene run;
    EXPECT_FALSE(run.game().isDailyAttempt());
    EXPECT_FALSE(Daily::DailyStreet::of(run.world).isAttempt());
}

TEST(DailyAttempt, TheDaysBestIsKeptOnDiskAndOnlyABetterAttemptReplacesIt) {
    auto data = std::make_shared<testing_support::TempDir>();
    const std::string file = engine::Files::combine(data->str(), Daily::DailyStreet::kBestFile);
    {
        RunScene run(daily(), data);
        crashWith(run, 5);
        const std::optional<Daily::DailyRecording> best = Daily::DailyStreet::of(run.world).best();
        ASSERT_TRUE(best);
        EXPECT_EQ(best->date, kDay);
        EXPECT_EQ(best->end.coins, 5);
        EXPECT_EQ(best->end.distance, 29) << "the crash into the wall at 30 m";
        EXPECT_TRUE(engine::Files::exists(file));
    }
    {
        RunScene run(daily(99), data);
        const std::optional<Daily::DailyRecording> best = Daily::DailyStreet::of(run.world).best();
        ASSERT_TRUE(best) << "read back by the next start";
        EXPECT_EQ(best->end.coins, 5);
        crashWith(run, 2);
        EXPECT_EQ(Daily::DailyStreet::of(run.world).best()->end.coins, 5) << "a worse attempt leaves it";
    }
    {
        RunScene run(daily(), data);
        crashWith(run, 8);
        EXPECT_EQ(Daily::DailyStreet::of(run.world).best()->end.coins, 8);
    }
    RunScene nextDay(daily(7, "2027-01-06"), data);
    EXPECT_FALSE(Daily::DailyStreet::of(nextDay.world).best()) << "the day before's best is not today's";
}

TEST(DailyAttempt, ARestartFromTheGameOverLoadsTheRunSceneForANewAttempt) {
    RunScene run(daily());
    crashWith(run, 1);
    const Game* ended = &run.game();
    run.game().reset();
    run.frames(1);
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_NE(Game::Instance(), ended) << "a new visit of the run scene";
    EXPECT_TRUE(run.game().isDailyAttempt());
    EXPECT_EQ(run.world.find("GuiGameOver(Clone)"), nullptr);
}

TEST(DailyAttempt, ADamagedBestIsKeptAsideWithAMessageAndTheDayStartsWithoutOne) {
    auto data = std::make_shared<testing_support::TempDir>();
    data->write(Daily::DailyStreet::kBestFile, "note daily 2027-01-05 nonsense\n");
    engine::LogCapture log;
    RunScene run(daily(), data);
    EXPECT_FALSE(Daily::DailyStreet::of(run.world).best());
    EXPECT_TRUE(log.contains("the day's best in")) << "a clear message";
    EXPECT_FALSE(engine::Files::exists(engine::Files::combine(data->str(), Daily::DailyStreet::kBestFile)))
        << "kept aside, not overwritten by the next best";
    crashWith(run, 1);
    EXPECT_EQ(Daily::DailyStreet::of(run.world).best()->end.coins, 1);
}

TEST(DailyAttempt, AnAttemptLeftForTheMainMenuIsNoAttemptAndStopsRecording) {
    RunScene run(daily());
    run.frames(30);
    ASSERT_TRUE(run.world.recordingInput());
    run.game().setInPause();
    run.game().setMainMenu();
    run.world.loadSceneNow("SceneMainMenu");
    EXPECT_FALSE(run.world.recordingInput()) << "the menus' input is not kept";
    EXPECT_FALSE(Daily::DailyStreet::of(run.world).lastAttempt());
    EXPECT_FALSE(Daily::DailyStreet::of(run.world).best());
}
