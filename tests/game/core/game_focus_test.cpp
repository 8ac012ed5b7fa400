/*
 * Checks that losing the focus pauses a run in play and leaves an ending one alone. A shared setup
 * loads the run scene and steps it past its start; the tests then feed single frames with or
 * without the loss and read the world's time scale, 0 for paused and 1 for running.
 */
#include <gtest/gtest.h>

#include "core/Game.h"
#include "engine/world.h"
#include "support/scene_fixture.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

engine::FrameInput focusLost() {
    engine::FrameInput in;
    in.focusLost = true;
    return in;
}

struct IngameRun {
    testing_support::SceneFixture game{{.seed = 1, .platform = "Headless"}};
    engine::World& world = game.world;
    IngameRun() {
        world.createPersistentObjects();
        world.loadSceneNow("SceneIngame");
        // Plain frames let the scene start before a test acts on it.
        for (int i = 0; i < 10; ++i) world.step(kStep, {});
    }
};

}  // namespace

TEST(GameFocus, LosingFocusMidRunPausesIt) {
    IngameRun r;
    ASSERT_NE(Game::Instance(), nullptr);
    r.world.step(kStep, {});
    EXPECT_EQ(r.world.timeScale(), 1.0f) << "frames that keep the focus play on";
    r.world.step(kStep, focusLost());
    EXPECT_EQ(r.world.timeScale(), 0.0f);
}

TEST(GameFocus, ARunResumedAfterAFocusPausePausesAgainOnTheNextLoss) {
    IngameRun r;
    r.world.step(kStep, focusLost());
    ASSERT_EQ(r.world.timeScale(), 0.0f);
    Game::Instance()->setInGame();
    // A frame without the loss shows that the earlier one does not linger and pause the run again.
    r.world.step(kStep, {});
    EXPECT_EQ(r.world.timeScale(), 1.0f);
    r.world.step(kStep, focusLost());
    EXPECT_EQ(r.world.timeScale(), 0.0f);
}

TEST(GameFocus, AnEndingRunIsNotPausedByAFocusLoss) {
    IngameRun r;
    Game::Instance()->setGameLose();
    r.world.step(kStep, focusLost());
    EXPECT_EQ(r.world.timeScale(), 1.0f) << "the end of the run goes on to its offer or game over";
}
