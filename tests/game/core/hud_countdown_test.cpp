/*
 * Steps the world in quarter seconds and checks the countdown shown over the run: a backdrop,
 * three digits and "Go", each fading out over one second. setCountDown starts the sequence, and
 * the timer then starts the images one by one. The tests read both the fade state of each image
 * and the colour it is drawn with, which trail each other by a frame.
 */
#include <gtest/gtest.h>

#include "core/CountDown.h"
#include "core/CountDownNumber.h"
#include "engine/mesh.h"
#include "engine/text.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

// The name must be a child of CountDown that carries a CountDownNumber, because the component
// pointer is dereferenced directly.
CountDownNumber& image(RunScene& run, const std::string& name) {
    return *run.hudPart("CountDown/" + name).getComponent<CountDownNumber>();
}

}  // namespace

TEST(HudCountDown, StepsThroughBackdropThreeTwoOneGoAndHidesItself) {
    RunScene run(run_test::RunOptions::playing());
    ASSERT_FALSE(run.hudPart("CountDown").activeSelf()) << "idle until asked for";
    run.hud().setCountDown();
    EXPECT_TRUE(run.hudPart("CountDown").activeSelf());
    // Steps of a quarter second: the timer lands exactly on each whole second.
    struct Checkpoint {
        // Counted in quarter-second steps from setCountDown, not from the previous checkpoint:
        // step 8 is 2 s.
        int step;
        const char* started;
    };
    const Checkpoint checkpoints[] = {{1, "Bg"}, {4, "Three"}, {8, "Two"}, {12, "One"}, {16, "Go"}};
    int done = 0;
    for (const Checkpoint& c : checkpoints) {
        // The counter is kept between checkpoints, so the entries must be in ascending order;
        // going from 4 to 8 runs four more steps.
        for (; done < c.step; ++done) run.world.step(0.25f);
        EXPECT_TRUE(image(run, c.started).isFading()) << c.started;
        // An image starts at alpha 1 and loses 0.25 in the very step that starts it, so 0.75 tells
        // a fresh start from one a frame earlier, which would read 0.5.
        EXPECT_FLOAT_EQ(image(run, c.started).alpha(), 0.75f) << c.started << " started in this frame";
    }
    // 24 steps of 0.25 s make exactly 6 s, where the countdown must still show; only the next
    // step, at 6.25 s, hides it.
    for (; done < 24; ++done) run.world.step(0.25f);
    EXPECT_TRUE(run.hudPart("CountDown").activeSelf()) << "still shown at 6 s";
    for (const char* name : {"Bg", "Three", "Two", "One", "Go"}) EXPECT_FALSE(image(run, name).isFading()) << name;
    run.world.step(0.25f);
    EXPECT_FALSE(run.hudPart("CountDown").activeSelf()) << "hidden past 6 s";
}

TEST(HudCountDown, ARestartReArmsTheDigitsButNotTheBackdrop) {
    RunScene run(run_test::RunOptions::playing());
    run.hud().setCountDown();
    for (int i = 0; i < 5; ++i) run.world.step(0.25f);  // 1.25 s: the backdrop is over, "3" fades
    ASSERT_TRUE(image(run, "Three").isFading());
    // "Three" has run for two steps and stands at alpha 0.5, so the restart has to cut a fade
    // short.
    run.hud().setCountDown();
    EXPECT_FALSE(image(run, "Three").isFading());
    EXPECT_EQ(run.hudPart("CountDown/Three").getComponent<engine::TextLabel>()->color().w, 0.0f);
    EXPECT_EQ(run.hud().object().findChild("CountDown")->getComponent<CountDown>()->timer(), 0.0f);
}

TEST(CountDownNumber, FadesOverOneSecondAndIsNotRestartedWhileFading) {
    RunScene run(run_test::RunOptions::playing());
    run.hud().setCountDown();
    CountDownNumber& bg = image(run, "Bg");
    const auto* disc = run.hudPart("CountDown/Bg").getComponent<engine::MeshRenderer>();
    run.world.step(0.25f);
    // The colour shows the alpha from before this step's decrease: it is 1 while alpha() already
    // reads 0.75, and 0.5 in the third step.
    EXPECT_EQ(disc->color().w, 1.0f) << "full opacity in its first frame";
    run.world.step(0.25f);
    bg.setActive();
    EXPECT_FLOAT_EQ(bg.alpha(), 0.5f) << "a fading image goes on where it is";
    run.world.step(0.25f);
    EXPECT_FLOAT_EQ(disc->color().w, 0.5f);
    // Two steps are needed because of that lag: the fourth still draws 0.25, the fifth draws 0.
    run.world.step(0.25f);
    run.world.step(0.25f);
    EXPECT_FALSE(bg.isFading());
    EXPECT_EQ(disc->color().w, 0.0f) << "transparent and idle after one second";
    bg.setActive();
    EXPECT_EQ(bg.alpha(), 1.0f) << "an idle image starts again";
}
