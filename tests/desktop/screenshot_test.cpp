// The game drawn offscreen by the real binary: the picture of a run must show a sky above and a
// street below, in more than a handful of colours. Skips where no GL context can be made.
#include <gtest/gtest.h>

#include <set>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Picture;

struct Colour {
    float r, g, b;
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// The mean colour of the rows from `top` to `bottom` (fractions of the height), 0..1 a channel.
Colour band(const Picture& p, float top, float bottom) {
    double sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = static_cast<int>(top * p.height); y < static_cast<int>(bottom * p.height); ++y)
        for (int x = 0; x < p.width; ++x, ++n)
            for (int c = 0; c < 3; ++c) sum[c] += p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3 + c];
    const auto mean = [&](int c) { return static_cast<float>(sum[c] / std::max(n, 1L) / 255.0); };
    return {mean(0), mean(1), mean(2)};
}

// Colours told apart at 5 bits a channel, so that a gradient's dithering does not count.
std::size_t distinctColours(const Picture& p) {
    std::set<int> seen;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        seen.insert((p.rgb[i] >> 3) << 10 | (p.rgb[i + 1] >> 3) << 5 | p.rgb[i + 2] >> 3);
    return seen.size();
}

}  // namespace

// Draws `scene` offscreen with the real binary and reads the picture back; skips the test where no GL
// context can be made.
class Screenshot : public testing::Test {
protected:
    Picture shoot(const std::string& scene, int frames) {
        const auto shot = _dir.path() / (scene + ".png");
        const testing_support::GameRun run = testing_support::runGame(
            "--scene " + scene + " --frames " + std::to_string(frames) + " --data-dir " +
                (_dir.path() / "data").string() + " --screenshot " + std::to_string(frames) + "=" + shot.string(),
            _dir.path() / "log.txt", testing_support::offscreenWindow);
        if (run.noGlContext()) {
            _skipped = true;
            return {};
        }
        EXPECT_EQ(run.status, 0) << run.output;
        Picture p = testing_support::loadPicture(shot.string());
        EXPECT_FALSE(p.rgb.empty()) << "not a PNG: " << shot;
        return p;
    }
    bool skipped() const { return _skipped; }

    // The share of nearly white pixels in a box (fractions of the picture): labels are white.
    static float whiteShare(const Picture& p, float left, float top, float right, float bottom) {
        long white = 0, n = 0;
        for (int y = static_cast<int>(top * p.height); y < static_cast<int>(bottom * p.height); ++y)
            for (int x = static_cast<int>(left * p.width); x < static_cast<int>(right * p.width); ++x, ++n) {
                const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
                white += c[0] > 235 && c[1] > 235 && c[2] > 235;
            }
        return n ? static_cast<float>(white) / static_cast<float>(n) : 0.0f;
    }

private:
    testing_support::TempDir _dir;
    bool _skipped = false;
};

TEST_F(Screenshot, ARunIsDrawnWithSkyAboveStreetBelowAndTheHudsNumbers) {
    const Picture p = shoot("SceneIngame", 30);
    if (skipped()) GTEST_SKIP() << "no GL context here";
    ASSERT_FALSE(p.rgb.empty());
    EXPECT_GT(p.height, p.width) << "a phone held upright";
    EXPECT_GE(distinctColours(p), 12u) << "a real picture, not a cleared screen";
    const Colour sky = band(p, 0.0f, 0.1f);
    const Colour street = band(p, 0.85f, 1.0f);
    EXPECT_GT(sky.luminance(), 0.4f) << "a lit sky at the top";
    EXPECT_GT(sky.b, 0.3f) << "with some blue in it";
    EXPECT_LT(street.luminance(), sky.luminance() - 0.2f) << "the asphalt below is darker than the sky";
    EXPECT_GT(whiteShare(p, 0.7f, 0.05f, 0.98f, 0.2f), 0.05f) << "the score and distance labels at the top right";
}

TEST_F(Screenshot, TheLoadingSceneAndTheMainMenuAreRealPictures) {
    for (const char* scene : {"Scene0", "SceneMainMenu"}) {
        const Picture p = shoot(scene, 5);
        if (skipped()) GTEST_SKIP() << "no GL context here";
        ASSERT_FALSE(p.rgb.empty()) << scene;
        EXPECT_GE(distinctColours(p), 12u) << scene << ": a real picture, not a cleared screen";
        EXPECT_GT(whiteShare(p, 0.0f, 0.0f, 1.0f, 1.0f), 0.005f) << scene << ": white labels are drawn";
    }
    const Picture menu = shoot("SceneMainMenu", 5);
    EXPECT_GT(whiteShare(menu, 0.05f, 0.1f, 0.95f, 0.22f), 0.1f) << "the title near the top";
}
