#include <gtest/gtest.h>

#include <vector>

#include "core/IndicadorIman.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

engine::Object& icon(RunScene& run) {
    return run.hudPart("IndicadorIman/Icon");
}

engine::Json field(RunScene& run, const char* name) {
    const IndicadorIman* indicator = run.hudPart("IndicadorIman").getComponent<IndicadorIman>();
    return indicator->type().findField(name)->write(*indicator);
}

// Authored data only: the magnet timer is set as the scene data would set it.
class NoRefs : public engine::RefResolver {
public:
    engine::Object* resolveObject(const std::string&) override { return nullptr; }
    void checkTemplate(const std::string&) override {}
};

void setMagnetTime(RunScene& run, float seconds) {
    NoRefs refs;
    Game& game = run.game();
    game.type().findField("_imanTimer")->read(game, engine::Json(seconds), refs);
}

struct PhaseCase {
    float timeLeft;
    bool shown;
    bool steady;
};

class MagnetPhase : public ::testing::TestWithParam<PhaseCase> {};

}  // namespace

// At time scale 0 the timer stands still, so each case reads exactly its magnet time.
TEST_P(MagnetPhase, SteadyAboveTwoAndAHalfSecondsHiddenFromATenth) {
    RunScene run(run_test::RunOptions::playing());
    run.world.setTimeScale(0.0f);
    setMagnetTime(run, GetParam().timeLeft);
    run.step();
    EXPECT_EQ(icon(run).activeSelf(), GetParam().shown);
    EXPECT_EQ(field(run, "_active"), GetParam().steady);
}

INSTANTIATE_TEST_SUITE_P(Phases, MagnetPhase,
                         ::testing::Values(PhaseCase{2.6f, true, true}, PhaseCase{2.5f, false, false},
                                           PhaseCase{1.0f, false, false}, PhaseCase{0.1f, false, false},
                                           PhaseCase{0.0f, false, false}));

TEST(MagnetIndicator, BlinksWithPhasesOfAtLeastFifteenHundredthsDuringTheLastSeconds) {
    RunScene run(run_test::RunOptions::playing());
    run.withoutTraffic();
    run.game().setPowerUp("Iman");
    const float dt = 0.04f;  // a blink phase ends on the first frame past 0.15 s: the fourth
    std::vector<bool> blinking;
    while (run.game().getImanTimer() > 0.0f) {
        run.world.step(dt);
        const float t = run.game().getImanTimer();
        if (t > 2.5f)
            ASSERT_TRUE(icon(run).activeSelf()) << "steady at " << t;
        else if (t > 0.1f)
            blinking.push_back(icon(run).activeSelf());
        else
            EXPECT_FALSE(icon(run).activeSelf()) << "hidden at " << t;
    }
    EXPECT_FALSE(icon(run).activeSelf());
    // Runs of equal visibility: the first is 3 frames (it starts off), then 4 frames each.
    std::vector<int> runs{1};
    for (std::size_t i = 1; i < blinking.size(); ++i) {
        if (blinking[i] == blinking[i - 1])
            ++runs.back();
        else
            runs.push_back(1);
    }
    ASSERT_GT(runs.size(), 10u);
    EXPECT_FALSE(blinking.front()) << "the icon goes off when the blinking starts";
    EXPECT_EQ(runs.front(), 3);
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], 4) << "phase " << i;
}
