// The 3D cameras drawn at a screen class's render scale and the HUD at full size, and the overdraw
// count, by the real binary drawing offscreen. Skips where no GL context can be made.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Picture;

class RenderScale : public testing::Test {
protected:
    // A run's first second in a window of `window`, its statistics and its last picture; false (and
    // the test skipped) where no GL context can be made.
    bool play(const std::string& window, const std::string& extra) {
        const auto shot = _dir.path() / "shot.png", stats = _dir.path() / "stats.json";
        const testing_support::GameRun run = testing_support::runGame(
            "--scene SceneIngame --frames 60 --window " + window + " --data-dir " + (_dir.path() / "data").string() +
                " --stats " + stats.string() + " --screenshot 60=" + shot.string() + " " + extra,
            _dir.path() / "log.txt", testing_support::offscreenWindow);
        if (run.noGlContext()) return false;
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(stats);
        _stats = nlohmann::json::parse(in, nullptr, false);
        _picture = testing_support::loadPicture(shot.string());
        return true;
    }
    // Pixels of the HUD's white text near the top right (score and distance): white with no blur.
    std::size_t whiteLabelPixels() const {
        std::size_t white = 0;
        for (int y = 0; y < _picture.height / 5; ++y)
            for (int x = _picture.width * 7 / 10; x < _picture.width; ++x) {
                const unsigned char* c = &_picture.rgb[(static_cast<std::size_t>(y) * _picture.width + x) * 3];
                white += c[0] > 245 && c[1] > 245 && c[2] > 245;
            }
        return white;
    }
    testing_support::TempDir _dir;
    nlohmann::json _stats;
    Picture _picture;
};

}  // namespace

TEST_F(RenderScale, ATallPhoneScreenDrawsItsStreetSmallerAndItsHudAsSharp) {
    if (!play("1080x2400", "--render-scale 1")) GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(_stats.contains("pictures"));
    EXPECT_EQ(_stats["pictures"]["renderScale"], 1.0);
    const std::size_t sharp = whiteLabelPixels();
    ASSERT_GT(sharp, 500u) << "the labels are drawn";

    ASSERT_TRUE(play("1080x2400", ""));
    const nlohmann::json& pictures = _stats["pictures"];
    EXPECT_LT(pictures["renderScale"].get<double>(), 1.0) << "a 2.6-megapixel screen is in a scaled class";
    EXPECT_LE(pictures["scenePixels"]["median"].get<double>(), 1.6e6);
    ASSERT_EQ(_picture.width, 1080);
    // Text drawn at a lower resolution and scaled up would lose most of its pure white.
    EXPECT_NEAR(static_cast<double>(whiteLabelPixels()), static_cast<double>(sharp), sharp * 0.1);
}

TEST_F(RenderScale, TheSmallestScaleStillDrawsTheWholeScreen) {
    if (!play("540x960", "--render-scale 0.25")) GTEST_SKIP() << "no GL context here";
    EXPECT_EQ(_stats["pictures"]["renderScale"], 0.25);
    // The sky at the top and the street at the bottom: nothing of the screen is left black.
    const auto at = [&](int x, int y) { return &_picture.rgb[(static_cast<std::size_t>(y) * _picture.width + x) * 3]; };
    for (int y : {5, _picture.height / 2, _picture.height - 5})
        for (int x : {2, _picture.width / 2, _picture.width - 3}) {
            const unsigned char* c = at(x, y);
            EXPECT_GT(c[0] + c[1] + c[2], 60) << x << "," << y;
        }
}

TEST_F(RenderScale, CountedFragmentsShadeEveryPixelOfTheStreetViewAtLeastOnce) {
    if (!play("540x960", "--count-fragments")) GTEST_SKIP() << "no GL context here";
    const nlohmann::json& counts = _stats["pictures"]["fragmentsPerPixel"];
    // The sky fills, behind the depth test, exactly what the street and the houses left empty.
    EXPECT_GE(counts["opaque3d"]["median"].get<double>(), 0.999);
    EXPECT_GT(counts["ui"]["median"].get<double>(), 0.0) << "the HUD is counted apart";
    EXPECT_GT(counts["blended3d"]["median"].get<double>(), 0.0) << "the skater's shadow is blended";
}
