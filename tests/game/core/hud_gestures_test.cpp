/*
 * Checks the default input mode, in which vertical swipes become the axis's y and tilt becomes its
 * x. Scripted frames go through the HUD, and the tests read its axis and, for swipes, what the
 * skater makes of it. The parameter tables sit right at the thresholds, so they show on which side
 * the limit itself falls.
 */
#include <gtest/gtest.h>

#include "game/core/run_fixture.h"

using engine::TouchPhase;
using run_test::RunScene;
using run_test::tilt;
using run_test::touch;
using run_test::touches;

namespace {

struct SwipeCase {
    // Height in pixels where the finger ends after starting at 300, so the travel is this value
    // minus 300.
    float toY;
    float expectedY;
};

class HudSwipe : public ::testing::TestWithParam<SwipeCase> {};

}  // namespace

TEST_P(HudSwipe, CountsOnlyTravelBeyondFiftyPixels) {
    RunScene run(run_test::RunOptions::playing());
    run.step(touches({touch(0, TouchPhase::Began, {540, 300})}));
    run.step(touches({touch(0, TouchPhase::Moved, {540, GetParam().toY})}));
    EXPECT_EQ(run.hud().axis().y, GetParam().expectedY);
    EXPECT_EQ(run.skater().axis().y, GetParam().expectedY) << "the skater is handed the same axis";
    EXPECT_EQ(run.hud().axis().x, 0.0f);
}

// Exactly 50 pixels (350 or 250) does not count, while 50.5 does. 900 is 600 pixels up and still
// gives 1: the axis carries the direction, not the length.
INSTANTIATE_TEST_SUITE_P(Thresholds, HudSwipe,
                         ::testing::Values(SwipeCase{350.0f, 0.0f}, SwipeCase{350.5f, 1.0f}, SwipeCase{250.0f, 0.0f},
                                           SwipeCase{249.5f, -1.0f}, SwipeCase{900.0f, 1.0f}));

TEST(HudGestures, TheSwipeReferenceMovesAfterEachRecognisedSwipe) {
    RunScene run(run_test::RunOptions::playing());
    struct Frame {
        TouchPhase phase;
        float y;
        float expectedY;
    };
    // All rows belong to one finger, and the reference carries over from row to row. 380 is only
    // 40 below 420, so it neither ducks nor moves the reference; had it done so, 369 would be just
    // 11 away and no duck would follow.
    const Frame frames[] = {
        {TouchPhase::Began, 300, 0},      {TouchPhase::Moved, 360, 1},   // 60 up: a jump, reference 360
        {TouchPhase::Stationary, 360, 0},                                // held: nothing more
        {TouchPhase::Moved, 420, 1},                                     // 60 further: a second jump
        {TouchPhase::Moved, 380, 0},      {TouchPhase::Moved, 369, -1},  // 51 down from 420: a duck
        {TouchPhase::Ended, 369, 0},
    };
    int index = 0;
    for (const Frame& f : frames) {
        run.step(touches({touch(0, f.phase, {540, f.y})}));
        EXPECT_EQ(run.hud().axis().y, f.expectedY) << "frame " << index;
        ++index;
    }
}

TEST(HudGestures, AnUpwardSwipeMakesTheSkaterJump) {
    RunScene run(run_test::RunOptions::playing());
    ASSERT_FALSE(run.skater().isJumping());
    run.step(touches({touch(0, TouchPhase::Began, {540, 600})}));
    // 100 pixels up is a clear swipe, and the skater must be jumping by the end of this same step.
    run.step(touches({touch(0, TouchPhase::Moved, {540, 700})}));
    EXPECT_TRUE(run.skater().isJumping());
}

TEST(HudGestures, DirectionButtonsAreHiddenAndNotTestedInGesturesMode) {
    RunScene run(run_test::RunOptions::playing());
    EXPECT_EQ(run.hud().inputMode(), eInputMode::gestures);
    EXPECT_FALSE(run.hudPart("DirectionButtons").activeSelf());
    const engine::Vec2 left = run.screenPointOf("DirectionButtons/btn_left");
    // In buttons mode a finger here would give -1 in both phases, so an axis of 0 shows that the
    // hidden button takes no part.
    run.step(touches({touch(0, TouchPhase::Began, left)}));
    run.step(touches({touch(0, TouchPhase::Stationary, left)}));
    EXPECT_EQ(run.hud().axis().x, 0.0f);
}

namespace {

struct TiltCase {
    float accelerometerX;
    float expectedX;
};

class HudTilt : public ::testing::TestWithParam<TiltCase> {};

}  // namespace

// The dead zone is a threshold and is not subtracted: a tilt of 0.3 gives 2 * 0.3 = 0.6, not 2 *
// (0.3 - 0.1) = 0.4.
TEST_P(HudTilt, SteersTwiceTheTiltBeyondTheDeadZone) {
    RunScene run(run_test::RunOptions::playing());
    run.step(tilt(GetParam().accelerometerX));
    // Doubling is exact in floating point: 0.5 gives exactly 1, which the skater takes for a held button.
    EXPECT_EQ(run.hud().axis().x, GetParam().expectedX);
    EXPECT_EQ(run.hud().axis().y, 0.0f);
}

// A tilt of exactly 0.1 either way still counts as level.
INSTANTIATE_TEST_SUITE_P(Thresholds, HudTilt,
                         ::testing::Values(TiltCase{0.05f, 0.0f}, TiltCase{0.1f, 0.0f}, TiltCase{-0.1f, 0.0f},
                                           TiltCase{0.3f, 0.6f}, TiltCase{-0.3f, -0.6f}, TiltCase{0.5f, 1.0f}));
