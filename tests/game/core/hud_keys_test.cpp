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

}  // namespace
}  // namespace run_test
