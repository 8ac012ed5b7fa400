/*
 * Drives the live run scene with scripted touches on the on-screen steering buttons and reads the
 * HUD's axis after each step. Most tests store the buttons mode as a preference before the scene
 * is built; the last one starts in the default mode and switches through Configuration while the
 * run is going. Button presses are aimed at the screen position of the button objects, so they
 * follow the layout instead of fixed pixels.
 */
#include <gtest/gtest.h>

#include "game/core/run_fixture.h"

using engine::TouchPhase;
using run_test::RunScene;
using run_test::touch;
using run_test::touches;

namespace {

const run_test::Prefs kButtonsMode = {{"InputMode", 1}};

}  // namespace

TEST(HudButtons, ShowTheDirectionButtonsAndIgnoreTilt) {
    RunScene run(run_test::RunOptions::playing(kButtonsMode));
    EXPECT_EQ(run.hud().inputMode(), eInputMode::buttons);
    EXPECT_TRUE(run.hudPart("DirectionButtons").activeInHierarchy());
    engine::FrameInput in = run_test::tilt(0.4f);
    // In gestures mode the HUD steers by twice the tilt, so 0.4 would give 0.8 here; exactly zero
    // means the tilt was left out altogether.
    run.step(in);
    EXPECT_EQ(run.hud().axis().x, 0.0f);
}

namespace {

struct ButtonCase {
    const char* button;
    float expectedX;
    float expectedY;
};

class HudButton : public ::testing::TestWithParam<ButtonCase> {};

}  // namespace

TEST_P(HudButton, ActsInEveryFrameItIsHeld) {
    RunScene run(run_test::RunOptions::playing(kButtonsMode));
    // The std::string on the left is needed because two C strings cannot be joined with +.
    const engine::Vec2 at = run.screenPointOf(std::string("DirectionButtons/") + GetParam().button);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved};
    for (TouchPhase phase : phases) {
        // The touch keeps id 0 and its position through all three phases, so this is one finger
        // pressed and held. Each phase must give the full axis value by itself.
        run.step(touches({touch(0, phase, at)}));
        EXPECT_EQ(run.hud().axis().x, GetParam().expectedX);
        EXPECT_EQ(run.hud().axis().y, GetParam().expectedY);
    }
    run.step();
    EXPECT_EQ(run.hud().axis().x, 0.0f) << "the axis is rebuilt from zero every frame";
    EXPECT_EQ(run.hud().axis().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HudButton,
                         ::testing::Values(ButtonCase{"btn_left", -1, 0}, ButtonCase{"btn_right", 1, 0},
                                           ButtonCase{"btn_up", 0, 1}, ButtonCase{"btn_down", 0, -1}));

TEST(HudButtons, WithTwoFingersTheLaterTouchDecidesTheSteering) {
    RunScene run(run_test::RunOptions::playing(kButtonsMode));
    const engine::Vec2 left = run.screenPointOf("DirectionButtons/btn_left");
    const engine::Vec2 right = run.screenPointOf("DirectionButtons/btn_right");
    // Both steps hold the same two fingers and differ only in the order of the list. The second
    // puts finger 0 last and the axis turns to -1, so the place in the list decides, not the touch
    // id.
    run.step(touches({touch(0, TouchPhase::Stationary, left), touch(1, TouchPhase::Stationary, right)}));
    EXPECT_EQ(run.hud().axis().x, 1.0f);
    run.step(touches({touch(1, TouchPhase::Stationary, right), touch(0, TouchPhase::Stationary, left)}));
    EXPECT_EQ(run.hud().axis().x, -1.0f);
}

TEST(HudButtons, SwipesDoNothingInButtonsMode) {
    RunScene run(run_test::RunOptions::playing(kButtonsMode));
    run.step(touches({touch(0, TouchPhase::Began, {540, 900})}));
    // This is 200 pixels upwards, far past the 50 that make a swipe in gestures mode.
    run.step(touches({touch(0, TouchPhase::Moved, {540, 1100})}));
    EXPECT_EQ(run.hud().axis().y, 0.0f);
}

TEST(HudButtons, TheInputModeIsReadEachTimeTheHudIsShown) {
    RunScene run(run_test::RunOptions::playing());
    EXPECT_FALSE(run.hudPart("DirectionButtons").activeSelf());
    Configuration::Instance().setInputMode(eInputMode::buttons);
    run.step();
    EXPECT_EQ(run.hud().inputMode(), eInputMode::gestures) << "a visible HUD keeps its mode";
    // Pausing and resuming makes the HUD appear anew, and that is when it picks up the stored
    // mode.
    run.game().setInPause();
    run.game().setInGame();
    EXPECT_EQ(run.hud().inputMode(), eInputMode::buttons);
    EXPECT_TRUE(run.hudPart("DirectionButtons").activeSelf());
    run.game().setInPause();
    Configuration::Instance().setInputMode(eInputMode::gestures);
    run.game().setInGame();
    EXPECT_FALSE(run.hudPart("DirectionButtons").activeSelf());
}
