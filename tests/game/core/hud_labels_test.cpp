/*
 * Compares the HUD's text labels with the state of the run after stepping it. One test reads
 * score, coins, multiplier and distance together; the parameterised one places the skater at
 * chosen distances and checks rounding and digit grouping.
 */
#include <gtest/gtest.h>

#include "engine/text.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

std::string text(RunScene& run, std::string_view path) {
    return run.hudPart(path).getComponent<engine::TextLabel>()->text();
}

}  // namespace

TEST(HudLabels, ShowScoreCoinsDistanceAndMultiplier) {
    RunScene run(run_test::RunOptions::playing());
    // The multiplier has to be set before the coin is added, or the coin would count as one and
    // the label would not read "2".
    run.game().setPowerUp("Multiplicador");
    run.game().addCoin();
    for (int i = 0; i < 30; ++i) run.step();
    EXPECT_EQ(text(run, "Labels/ScoreText"), std::to_string(run.game().getScore()));
    // Without this, a score stuck at zero would match a label of "0".
    EXPECT_GT(run.game().getScore(), 0);
    EXPECT_EQ(text(run, "Labels/CoinsText"), "2") << "one coin at multiplier 2, no coins held before";
    EXPECT_EQ(text(run, "Labels/MultiplierBadge/Value"), "2");
    const std::string distance = text(run, "Labels/DistanceText");
    // Only the unit is checked, as the figure depends on how far the skater rode.
    EXPECT_EQ(distance.substr(distance.size() - 2), " m");
}

namespace {

struct DistanceCase {
    float z;
    const char* separator;
    const char* expected;
};

class HudDistance : public ::testing::TestWithParam<DistanceCase> {};

}  // namespace

TEST_P(HudDistance, RoundsAndGroupsDigitsAsTheLocaleDoes) {
    RunScene run(run_test::RunOptions::playing());
    // Set before the step, since the label is written during it.
    run.world.platform().setGroupSeparator(GetParam().separator);
    run.game().getSkater()->setPosition({0.0f, 0.1f, GetParam().z});
    // The labels are written in the update, before physics moves the skater on.
    run.step();
    EXPECT_EQ(text(run, "Labels/DistanceText"), GetParam().expected);
}

// Rounding comes before grouping: 999.5 becomes 1000 and so gains a separator. An empty separator
// leaves the digits together, as in 1235.
INSTANTIATE_TEST_SUITE_P(Locales, HudDistance,
                         ::testing::Values(DistanceCase{1234.4f, ",", "1,234 m"}, DistanceCase{1234.4f, ".", "1.234 m"},
                                           DistanceCase{1234.6f, "", "1235 m"}, DistanceCase{999.5f, ",", "1,000 m"},
                                           DistanceCase{0.4f, ",", "0 m"}));
