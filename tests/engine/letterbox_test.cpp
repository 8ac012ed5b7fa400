// The game's screen in a window of any size: as large as fits, centred, and a window pixel read
// back as the screen pixel drawn there.
#include "render/letterbox.h"

#include <gtest/gtest.h>

using engine::Letterbox;
using engine::Vec2;

TEST(Letterbox, TheScreenFillsTheWindowAsFarAsItsShapeAllows) {
    const struct {
        Vec2 window;
        float scale;
        Vec2 offset;
    } cases[] = {
        {{540, 960}, 0.5f, {0, 0}},  // the phone's shape, half size
        {{1080, 1920}, 1.0f, {0, 0}},
        {{1280, 720}, 0.375f, {437.5f, 0}},  // a wide window: bars left and right
        {{540, 1200}, 0.5f, {0, 120}},       // a taller one: bars above and below
    };
    for (const auto& c : cases) {
        const Letterbox fit = Letterbox::fit({1080, 1920}, c.window);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(fit.offset, c.offset) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(fit.toScreen(fit.toWindow({540, 300})), Vec2(540, 300));
    }
    EXPECT_EQ(Letterbox::fit({1080, 1920}, {1280, 720}).toScreen({640, 360}), Vec2(540, 960)) << "the middle";
    EXPECT_FLOAT_EQ(Letterbox::fit({0, 0}, {540, 960}).scale, 1.0f) << "no screen yet: drawn as it is";
}
