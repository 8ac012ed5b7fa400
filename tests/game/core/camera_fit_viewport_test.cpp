#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "register_types.h"
#include "support/engine_world.h"

using testing_support::EngineWorld;

namespace {

// expectedSizeOrFov is compared with the orthographic size or the field of view, depending on
// `orthographic`. The camera is authored with 5 and 60, so those values mean "unchanged".
struct FitCase {
    int mode;
    bool orthographic;
    engine::Vec2 screen;
    float expectedAspect;  // 0: the screen's own shape
    float expectedSizeOrFov;
};

class FitViewportModes : public ::testing::TestWithParam<FitCase> {};

}  // namespace

// Designed for 9:16 (0.5625); ratios of 0.75 (a wider screen) and 0.45 (a narrower one).
TEST_P(FitViewportModes, AdaptTheCameraOnceWhenItStarts) {
    const FitCase& c = GetParam();
    const std::string camera = std::string(R"({"name": "Cam", "components": [{"type": "Camera", "orthographic": )") +
                               (c.orthographic ? "true" : "false") +
                               R"(, "orthographicSize": 5, "fieldOfView": 60}, {"type": "FitViewport",
        "virtualAspectRatio": 0.5625, "scaleMode": )" +
                               std::to_string(c.mode) + "}]}";
    EngineWorld w({{"templates/Cam.json", camera}});
    // FitViewport is a game type, so it must be registered before instantiate() meets its name in
    // the template.
    registerGameTypes(w->types());
    // The screen is set before the first step, since the camera is adapted when it starts.
    w->input().setScreenSize(c.screen);
    auto* cam = w->instantiate({"Cam"})->getComponent<engine::Camera>();
    w.step(2);
    EXPECT_FLOAT_EQ(cam->aspect(), c.expectedAspect > 0 ? c.expectedAspect : c.screen.x / c.screen.y);
    EXPECT_FLOAT_EQ(c.orthographic ? cam->orthographicSize() : cam->fieldOfView(), c.expectedSizeOrFov);
}

// Worked through: 1080x2400 is 0.45, so size 5 grows to 5 x 0.5625 / 0.45 = 6.25; 1440x1920 is
// 0.75, so 60 degrees shrink to 45. Mode 2 leaves the wider screen at 60, where mode 1 narrows it.
INSTANTIATE_TEST_SUITE_P(
    Modes, FitViewportModes,
    ::testing::Values(FitCase{0, true, {1440, 1920}, 0.5625f, 5.0f},  // stretch
                      FitCase{0, false, {1440, 1920}, 0.5625f, 60.0f},
                      FitCase{1, true, {1080, 2400}, 0, 5.0f * 0.5625f / 0.45f},  // scale and crop
                      FitCase{1, false, {1440, 1920}, 0, 60.0f * 0.5625f / 0.75f},
                      FitCase{2, true, {1080, 2400}, 0, 5.0f * 0.5625f / 0.45f},  // fit: narrower screens only
                      FitCase{2, false, {1440, 1920}, 0, 60.0f}, FitCase{2, true, {1080, 1920}, 0, 5.0f},
                      FitCase{7, true, {1080, 2400}, 0, 5.0f}));  // unknown modes change nothing

struct LiftCase {
    float lift;
    engine::Vec2 screen;
    float expectedShift;
    float zoom = 0.0f;
    float expectedZoom = 1.0f;
};

class FitViewportLift : public ::testing::TestWithParam<LiftCase> {};

// 60 degrees designed at 9:16; at 9:20 the fit widens it to 75, the zoom spends its share of that
// growth (tan 37.5 over tan 30) on magnifying, and a full lift raises the picture's centre so that
// the bottom edge keeps the magnified design's: 30 degrees below the axis without a zoom.
TEST_P(FitViewportLift, PutsWhatATallerScreenGainsAboveThePicture) {
    const LiftCase& c = GetParam();
    const std::string camera = R"({"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 60},
        {"type": "FitViewport", "virtualAspectRatio": 0.5625, "scaleMode": 2, "tallLift": )" +
                               std::to_string(c.lift) + R"(, "tallZoom": )" + std::to_string(c.zoom) + "}]}";
    EngineWorld w({{"templates/Cam.json", camera}});
    registerGameTypes(w->types());
    w->input().setScreenSize(c.screen);
    auto* cam = w->instantiate({"Cam"})->getComponent<engine::Camera>();
    w.step(2);
    EXPECT_NEAR(cam->lensShift().x, 0.0f, 1e-6f);
    EXPECT_NEAR(cam->lensShift().y, c.expectedShift, 1e-4f);
    EXPECT_NEAR(cam->lensZoom(), c.expectedZoom, 1e-4f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(),
                    c.screen.x / c.screen.y < 0.5625f ? 60.0f * 0.5625f * c.screen.y / c.screen.x : 60.0f)
        << "the fitted field of view is the fit's";
    if (c.lift == 1.0f) {
        const engine::Ray bottom = cam->screenPointToRay({0.5f * c.screen.x, 0.0f});
        EXPECT_NEAR(std::atan2(-bottom.direction.y, bottom.direction.z),
                    std::atan(std::tan(30.0f * 3.14159265f / 180.0f) / c.expectedZoom), 2e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FitViewportLift,
    ::testing::Values(LiftCase{1.0f, {1080, 2400}, 1.0f - 0.57735f / 0.76733f},  // tan 30 over tan 37.5
                      LiftCase{0.5f, {1080, 2400}, 0.5f * (1.0f - 0.57735f / 0.76733f)},
                      LiftCase{0.0f, {1080, 2400}, 0.0f}, LiftCase{1.0f, {1080, 1920}, 0.0f},
                      LiftCase{1.0f, {1536, 2048}, 0.0f},  // as designed, or wider: nothing to place
                      LiftCase{1.0f, {1080, 2400}, 1.0f - 0.57735f / 0.76733f, 1.0f, 0.76733f / 0.57735f},
                      LiftCase{0.0f, {1080, 2400}, 0.0f, 0.5f, 1.15285f},  // the square root of the growth
                      LiftCase{1.0f, {1080, 1920}, 0.0f, 1.0f, 1.0f}, LiftCase{1.0f, {1536, 2048}, 0.0f, 1.0f, 1.0f},
                      LiftCase{1.0f, {1080, 2400}, 1.0f - 0.57735f / 0.76733f, 7.0f, 0.76733f / 0.57735f}));

// A desktop window resized while the game runs: the camera is fitted again from its authored size,
// so narrowing and widening again leaves it as authored, never compounded.
TEST(FitViewportResize, FitsAgainFromTheAuthoredSizeWhenTheScreenChanges) {
    const std::string camera = R"({"name": "Cam", "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5},
        {"type": "FitViewport", "virtualAspectRatio": 0.5625, "scaleMode": 2}]})";
    EngineWorld w({{"templates/Cam.json", camera}});
    registerGameTypes(w->types());
    auto* cam = w->instantiate({"Cam"})->getComponent<engine::Camera>();
    w.step(2);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f);
    // The expected sizes are 6.5625, 6.25 and 5. Were the second fit to start from the first
    // result, it would give about 8.2 instead of 6.25. The last screen is wider than the design,
    // so it must bring back the authored 5.
    for (const auto& [screen, expected] : {std::pair{engine::Vec2(1080, 2520), 5.0f * 0.5625f * 2520 / 1080},
                                           std::pair{engine::Vec2(1080, 2400), 5.0f * 0.5625f * 2400 / 1080},
                                           std::pair{engine::Vec2(1536, 2048), 5.0f}}) {
        w->input().setScreenSize(screen);
        w.step();
        EXPECT_FLOAT_EQ(cam->orthographicSize(), expected) << screen.x << "x" << screen.y;
    }
}
