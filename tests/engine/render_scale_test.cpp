/*
 * Checks how a list of screen classes in the settings and a screen size in pixels give the scale
 * for drawing. The classes are tried in order, the first whose megapixel bound holds the screen
 * wins, and its scale is limited to 0.25 to 1.
 */
#include "render/render_scale.h"

#include <gtest/gtest.h>

namespace {

// The last class has no bound, so it takes whatever the others leave.
const engine::Json kClasses = engine::Json::parse(R"({"screenClasses": [
    {"maxMegapixels": 1.3, "renderScale": 1.0},
    {"maxMegapixels": 2.2, "renderScale": 0.85},
    {"renderScale": 0.75}]})");

}  // namespace

TEST(DefaultRenderScale, AScreenTakesTheScaleOfTheFirstClassItFits) {
    const struct {
        engine::Vec2 screen;
        float scale;
    } cases[] = {
        {{540, 960}, 1.0f},     // 0.52 Mpx
        {{1080, 1200}, 1.0f},   // 1.296 Mpx: on the bound
        {{1080, 1920}, 0.85f},  // 2.07 Mpx
        {{1080, 2400}, 0.75f},  // 2.59 Mpx: draws 1.46 Mpx in 3D
        {{2048, 2732}, 0.75f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(engine::defaultRenderScale(kClasses, c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
}

TEST(DefaultRenderScale, WithoutClassesOrWithFaultyOnesTheScreenIsDrawnAtFullSize) {
    // The last text is well formed, but its only class ends at 0.1 megapixels and the screen has
    // 2.59, so no class fits and the scale stays 1.
    for (const char* text : {"null", "[]", R"({"screenClasses": 3})", R"({"screenClasses": [{"maxMegapixels": 9}]})",
                             R"({"screenClasses": [{"maxMegapixels": "big", "renderScale": 0.5}]})",
                             R"({"screenClasses": [{"maxMegapixels": 0.1, "renderScale": 0.5}]})"})
        EXPECT_FLOAT_EQ(engine::defaultRenderScale(engine::Json::parse(text), {1080, 2400}), 1.0f) << text;
}

TEST(DefaultRenderScale, AScaleOutsideAQuarterToOneIsClamped) {
    EXPECT_FLOAT_EQ(
        engine::defaultRenderScale(engine::Json::parse(R"({"screenClasses": [{"renderScale": 0.1}]})"), {1080, 2400}),
        0.25f);
    EXPECT_FLOAT_EQ(
        engine::defaultRenderScale(engine::Json::parse(R"({"screenClasses": [{"renderScale": 3}]})"), {1080, 2400}),
        1.0f);
}
