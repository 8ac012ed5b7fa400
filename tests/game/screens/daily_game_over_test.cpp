// The game over of a daily attempt on the real run scene: the day's best in place of the score and
// the best score, and the export of the attempt's recording in the leaderboard's place.
#include <gtest/gtest.h>

#include "daily/DailyStreet.h"
#include "engine/files.h"
#include "engine/text.h"
#include "game/core/run_fixture.h"
#include "layout_check.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

// The date marks the run as a daily attempt, and it returns in the name of the exported file.
RunOptions dailyAttempt() {
    RunOptions o;
    o.daily = "2027-01-05";
    return o;
}

// Into a wall 30 m on with `coins` taken, to the game over.
void crashWith(RunScene& run, int coins) {
    // The street's own coins are taken away first, so the total is exactly the number added below.
    run.withoutCoins();
    run.wallAt(30.0f);
    for (int i = 0; i < coins; ++i) run.game().addCoin();
    // Both loops have an upper bound, so a run that never crashes or never asks for the
    // advertisement fails in the test's checks instead of hanging.
    for (int i = 0; i < 900 && !run.skater().isDown(); ++i) run.frames(1);
    // The game over waits for the lose advertisement, so it must be requested before closeLose can
    // answer it. The two frames after that let the screen appear.
    for (int i = 0; i < 300 && run.asked("OnLose") == 0; ++i) run.frames(1);
    run.closeLose();
    run.frames(2);
}

std::string text(RunScene& run, const std::string& path) {
    engine::Object* o = run.world.find("GuiGameOver(Clone)");
    engine::Object* part = o ? o->findChild(path) : nullptr;
    return part ? part->getComponent<engine::TextLabel>()->text() : "<none>";
}

// Returns null while the screen is absent. The tests pass an empty path to ask for the screen
// itself.
engine::Object* part(RunScene& run, const std::string& path) {
    engine::Object* o = run.world.find("GuiGameOver(Clone)");
    return o ? o->findChild(path) : nullptr;
}

}  // namespace

TEST(DailyGameOver, ShowsTheDaysBestAndExportsTheAttemptAsAReplayableRecording) {
    // Both attempts share this directory, which is how the second one finds the best left by the
    // first.
    auto data = std::make_shared<testing_support::TempDir>();
    {
        // The inner scope ends the first scene before the second opens on the same data. Both hit
        // the same wall, so the attempts differ in coins, 7 against 2.
        RunScene best(dailyAttempt(), data);
        crashWith(best, 7);
    }
    RunScene run(dailyAttempt(), data);
    crashWith(run, 2);
    ASSERT_NE(part(run, ""), nullptr);
    EXPECT_EQ(text(run, "Stats/Score/Name"), "DAY'S BEST");
    EXPECT_EQ(text(run, "Stats/Score/Value"), "29") << "the best's distance: the wall at 30 m";
    EXPECT_EQ(text(run, "Stats/Best/Name"), "BEST COINS");
    EXPECT_EQ(text(run, "Stats/Best/Value"), "7") << "the earlier attempt's, better than this one's 2";
    EXPECT_FALSE(part(run, "Row/btn_leaderboard")->activeSelf()) << "the attempt reports to no leaderboard";
    ASSERT_TRUE(part(run, "Row/btn_export")->activeSelf());

    run.tap(*part(run, "Row/btn_export"));
    // Built from the date, the distance in metres and the coins of this attempt: 29 m and 2 coins.
    const std::string name = "daily-2027-01-05-29m-2.txt";
    EXPECT_EQ(text(run, "ExportNotice"), "SAVED AS " + name);
    const std::optional<std::string> file =
        engine::Files::readAllText(engine::Files::combine(data->path().string(), name));
    ASSERT_TRUE(file);
    std::string error;
    // Reading the file back through the game's own parser proves that it is a complete recording
    // and not merely a file with the right name.
    const std::optional<Daily::DailyRecording> exported = Daily::DailyRecording::fromText(*file, error);
    ASSERT_TRUE(exported) << error;
    EXPECT_EQ(exported->end.coins, 2) << "this attempt's, not the day's best";
    screens_test::checkEveryShape(run.world, [&] { run.frames(1); });
}

// The counterpart without a date: the same screen keeps its usual row name, and the two buttons
// trade places, with the leaderboard active and the export hidden.
TEST(DailyGameOver, ANormalRunKeepsItsScoreRowsAndLeaderboard) {
    RunScene run;
    crashWith(run, 2);
    ASSERT_NE(part(run, ""), nullptr);
    EXPECT_EQ(text(run, "Stats/Score/Name"), "SCORE");
    EXPECT_TRUE(part(run, "Row/btn_leaderboard")->activeSelf());
    EXPECT_FALSE(part(run, "Row/btn_export")->activeSelf());
}
