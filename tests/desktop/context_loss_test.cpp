// The GL context dropped and made anew in the middle of a run, as a phone may do while the app is in
// the background: the renderer makes every GPU object again (shaders, meshes, the font atlases), so the
// frame after the loss looks like the frame before it. Drawn offscreen by the real binary; skips where
// no GL context can be made.
#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

using testing_support::GameRun;
using testing_support::loadPicture;
using testing_support::Picture;

TEST(ContextLoss, TheFramesAfterANewContextLookAsBefore) {
    testing_support::TempDir dir;
    const auto log = dir.path() / "log.txt";
    // A still scene with meshes of every kind, text of both weights and the sky: nothing moves between
    // frames 4 and 5, so only the context can make them differ.
    const GameRun run = testing_support::runGame(
        "--scene SceneRenderCheck --frames 5 --lose-context 4 --screenshot 4=" + dir.str() +
            "/before.png --screenshot 5=" + dir.str() + "/after.png --data-dir " + dir.str() + "/data",
        log, testing_support::offscreenWindow);
    if (run.noGlContext()) GTEST_SKIP() << "no GL context here";
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Renderer: rebuilt in a new GL context"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("shader failed"), std::string::npos) << run.output;

    const Picture before = loadPicture(dir.str() + "/before.png"), after = loadPicture(dir.str() + "/after.png");
    ASSERT_FALSE(before.rgb.empty());
    ASSERT_EQ(before.rgb.size(), after.rgb.size());
    // A framebuffer read can differ by a level here and there; a missing mesh or label differs by far more.
    EXPECT_LT(testing_support::differingShare(before, after, 2), 0.001) << "the picture changed with the context";
}
