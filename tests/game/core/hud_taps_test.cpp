/*
 * Plays frames with scripted touches and keys on a running game and checks that the pause and
 * camera buttons act when a finger lifts, and that the back key pauses too. A test hands
 * run.step() the touches of one frame, so Began and Ended go into separate steps, and button
 * positions are looked up in the scene by name. The helpers paused() and cameraView() then read
 * the outcome from the world.
 */
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "game/core/run_fixture.h"

using engine::TouchPhase;
using run_test::RunScene;
using run_test::touch;
using run_test::touches;

namespace {

bool paused(RunScene& run) {
    // Stopped time and a hidden HUD must both show; with only one of them this returns false.
    return run.world.timeScale() == 0.0f && !run.hudObject().activeSelf();
}

int cameraView(RunScene& run) {
    return run.world.find("Main Camera")->getComponent<CameraController>()->_indiceCamara;
}

}  // namespace

TEST(HudTaps, ThePauseButtonActsWhenTheFingerLifts) {
    RunScene run(run_test::RunOptions::playing());
    const engine::Vec2 pause = run.screenPointOf("btn_pause");
    run.step(touches({touch(0, TouchPhase::Began, pause)}));
    run.step(touches({touch(0, TouchPhase::Stationary, pause)}));
    EXPECT_FALSE(paused(run)) << "a held finger does nothing yet";
    run.step(touches({touch(0, TouchPhase::Ended, pause)}));
    EXPECT_TRUE(paused(run));
    EXPECT_EQ(run.platformCallsNamed("ExitGame"), 1) << "the ad bridge hears that gameplay stopped";
}

TEST(HudTaps, ATouchThatLiftsOverPauseCountsWhereverItBegan) {
    RunScene run(run_test::RunOptions::playing());
    run.step(touches({touch(0, TouchPhase::Began, {540, 960})}));
    run.step(touches({touch(0, TouchPhase::Ended, run.screenPointOf("btn_pause"))}));
    EXPECT_TRUE(paused(run));
}

TEST(HudTaps, ATapOnNothingDoesNothing) {
    RunScene run(run_test::RunOptions::playing());
    const int view = cameraView(run);
    run.step(touches({touch(0, TouchPhase::Began, {540, 960})}));
    run.step(touches({touch(0, TouchPhase::Ended, {540, 960})}));
    EXPECT_FALSE(paused(run));
    EXPECT_EQ(cameraView(run), view);
}

TEST(HudTaps, TheCameraButtonSwitchesToTheNextViewAndStoresIt) {
    RunScene run(run_test::RunOptions::playing());
    ASSERT_EQ(cameraView(run), 3) << "the first-run view";
    const engine::Vec2 camera = run.screenPointOf("btn_camara");
    run.step(touches({touch(0, TouchPhase::Began, camera)}));
    EXPECT_EQ(cameraView(run), 3);
    run.step(touches({touch(0, TouchPhase::Ended, camera)}));
    // View 3 is followed by 0, so this one tap also covers the wrap-around.
    EXPECT_EQ(cameraView(run), 0);
    // The fallback of -1 differs from the expected view, so a 0 here must have been stored.
    EXPECT_EQ(run.world.preferences().getInt("Camara", -1), 0);
    EXPECT_FALSE(paused(run));
}

TEST(HudTaps, TheBackKeyPauses) {
    RunScene run(run_test::RunOptions::playing());
    engine::FrameInput in;
    in.keysDown[static_cast<int>(engine::Key::Back)] = true;
    run.step(in);
    EXPECT_TRUE(paused(run));
}

TEST(HudTaps, TheBackKeyAndThePauseButtonInOneFramePauseOnce) {
    RunScene run(run_test::RunOptions::playing());
    const engine::Vec2 pause = run.screenPointOf("btn_pause");
    // Two finger ids let both touches lift in the same frame as the key press below.
    run.step(touches({touch(0, TouchPhase::Began, pause), touch(1, TouchPhase::Began, pause)}));
    engine::FrameInput in = touches({touch(0, TouchPhase::Ended, pause), touch(1, TouchPhase::Ended, pause)});
    in.keysDown[static_cast<int>(engine::Key::Back)] = true;
    run.step(in);
    EXPECT_TRUE(paused(run));
    // paused() would be true after a second pause as well; the count of calls tells one from two.
    EXPECT_EQ(run.platformCallsNamed("ExitGame"), 1);
}
