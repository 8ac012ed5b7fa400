// The run played with keys or a gamepad: the arrows and the stick steer like a tilted phone, never
// like the held steering buttons, and Start pauses.
#include "game/core/run_fixture.h"

namespace run_test {
namespace {

engine::FrameInput holding(std::initializer_list<engine::Key> keys, engine::Vec2 stick = {0.0f, 0.0f}) {
    engine::FrameInput in;
    for (engine::Key k : keys) in.keysHeld[static_cast<int>(k)] = true;
    in.stick = stick;
    return in;
}

TEST(HudKeys, HeldArrowsAndTheStickSteerBelowTheButtonsPathAndRampInAndOut) {
    for (const engine::FrameInput& held : {holding({engine::Key::Right}), holding({}, {1.0f, 0.0f})}) {
        RunScene run(run_test::RunOptions::playing());
        std::vector<float> axes;
        for (int i = 0; i < 40; ++i) {
            run.step(held);
            axes.push_back(run.hud().axis().x);
        }
        EXPECT_FLOAT_EQ(axes.front(), 0.0f) << "the first frames lean less than the tilt's dead zone";
        EXPECT_TRUE(std::is_sorted(axes.begin(), axes.end())) << "the lean only grows while held";
        EXPECT_GT(axes.back(), 0.5f);
        EXPECT_LT(axes.back(), 1.0f) << "a tilt, not the held button's exact 1";
        run.step();
        EXPECT_LT(run.hud().axis().x, axes.back()) << "let go, the lean eases back";
        EXPECT_GT(run.hud().axis().x, 0.0f);
    }
}

TEST(HudKeys, StartPausesTheRun) {
    RunScene run(run_test::RunOptions::playing());
    ASSERT_EQ(run.world.timeScale(), 1.0f);
    run.step(holding({engine::Key::Pause}));
    EXPECT_EQ(run.world.timeScale(), 0.0f);
}

// The key that closes the pause menu is the menu's: the run resumes without the jump (Enter, the
// pad's A) or the duck (the pad's B) that the same key asks for during play.
struct ResumeCase {
    const char* name;
    std::vector<engine::Key> keys;  // pressed one after another in the pause menu; the last closes it
};

class HudResumeByKey : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(HudResumeByKey, TheKeyThatClosesThePauseMenuIsNotTakenForAJumpOrADuck) {
    RunScene run(run_test::RunOptions::playing());
    run.step(holding({engine::Key::Pause}));
    run.step();
    ASSERT_EQ(run.world.timeScale(), 0.0f);
    ASSERT_NE(run.world.find("GuiOptions(Clone)"), nullptr);
    for (engine::Key key : GetParam().keys) {
        run.step(holding({key}));
        run.step();
    }
    ASSERT_EQ(run.world.find("GuiOptions(Clone)"), nullptr) << "the key closed the menu";
    ASSERT_EQ(run.world.timeScale(), 1.0f);
    for (int frame = 0; frame < 30; ++frame) {
        run.step();
        EXPECT_EQ(run.hud().axis().y, 0.0f) << "frame " << frame;
        EXPECT_FALSE(run.skater().isJumping()) << "frame " << frame;
        EXPECT_FALSE(run.skater().isCrouching()) << "frame " << frame;
    }

    // The keys still jump once play has resumed.
    run.step(holding({engine::Key::Confirm}));
    EXPECT_TRUE(run.stepUntil([&] { return run.skater().isJumping(); }, 5));
}

INSTANTIATE_TEST_SUITE_P(Keys, HudResumeByKey,
                         ::testing::Values(ResumeCase{"ConfirmOnBack", {engine::Key::Down, engine::Key::Confirm}},
                                           ResumeCase{"Cancel", {engine::Key::Cancel}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace run_test
