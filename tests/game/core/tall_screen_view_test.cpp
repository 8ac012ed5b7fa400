// What the run's camera shows on each phone shape: a screen taller than 9:16 shows more street
// ahead and shows it larger, with the skater lower; 9:16 and wider shapes keep the designed picture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/camera.h"
#include "game/core/run_fixture.h"

namespace {

// Figures of one picture, in fractions of the screen's width (so that phones of one width compare
// pixel for pixel): heights on the screen above the skater's point and sizes of things ahead.
struct ViewFigures {
    float skaterFromBottom = 0.0f;  // the skater's point, in fractions of the height
    float horizonFromBottom = 0.0f;
    float streetAhead = 0.0f;                // rows between the skater and the horizon, over the width
    float obstacle[3] = {0.0f, 0.0f, 0.0f};  // a unit-high thing 30, 60 and 100 ahead, over the width
    float halfWidthAtSkater = 0.0f;          // world units left and right of the skater's lane centre in view
};

ViewFigures figuresOf(run_test::RunScene& run) {
    const engine::Camera& camera = *engine::Camera::find(run.world, "Main Camera");
    const engine::Vec2 screen = camera.screenSize();
    const engine::Vec3 s = run.skaterObject().position();
    const auto at = [&](float x, float y, float ahead) { return camera.worldToScreenPoint({x, y, s.z + ahead}); };
    ViewFigures f;
    const engine::Vec3 skater = at(s.x, 0.0f, 0.0f), horizon = at(s.x, 0.0f, 100000.0f);
    f.skaterFromBottom = skater.y / screen.y;
    f.horizonFromBottom = horizon.y / screen.y;
    f.streetAhead = (horizon.y - skater.y) / screen.x;
    const float distances[3] = {30.0f, 60.0f, 100.0f};
    for (int i = 0; i < 3; ++i)
        f.obstacle[i] = (at(s.x, 1.0f, distances[i]).y - at(s.x, 0.0f, distances[i]).y) / screen.x;
    // The screen's edge at the skater's row, back in the world: how far either side is in view.
    const engine::Ray edge = camera.screenPointToRay({screen.x, skater.y});
    const float t = (0.0f - edge.origin.y) / edge.direction.y;
    f.halfWidthAtSkater = edge.origin.x + edge.direction.x * t - s.x;
    return f;
}

struct Shape {
    const char* name;
    engine::Vec2 pixels;
    float least = 1.0f;  // the least growth of the street ahead and of what comes, against 9:16
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

constexpr Shape kDesign{"9:16", {1080, 1920}};

// An authored view, seen on `shape` a few frames into the run.
ViewFigures seen(const Shape& shape, int view) {
    run_test::RunOptions options;
    options.screen = shape.pixels;
    options.prefs.push_back({"Camara", view});
    run_test::RunScene run(options);
    run.withoutTraffic();
    run.frames(3);
    return figuresOf(run);
}

class TallScreenView : public testing::TestWithParam<Shape> {};

// Against the same view at 9:16 on a phone of the same width: the street between the skater and the
// horizon takes more rows and what comes stands taller (the taller the screen, the more), the skater
// sits lower, the horizon stays in the picture, and the width narrows only a little: the skater's
// row loses at most a fifth of its width (the kerbs ahead: run_camera_shapes_test.cpp).
TEST_P(TallScreenView, ShowsMoreStreetAheadAndLarger) {
    const Shape shape = GetParam();
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        const ViewFigures design = seen(kDesign, view), tall = seen(shape, view);
        EXPECT_GT(tall.streetAhead, shape.least * design.streetAhead);
        for (int i = 0; i < 3; ++i) EXPECT_GT(tall.obstacle[i], shape.least * design.obstacle[i]) << i;
        EXPECT_LT(tall.skaterFromBottom, design.skaterFromBottom);
        EXPECT_GT(tall.skaterFromBottom, 0.08f) << "and not at the bottom edge";
        EXPECT_LT(tall.horizonFromBottom, 0.95f);
        EXPECT_GT(tall.halfWidthAtSkater, 0.8f * design.halfWidthAtSkater);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, TallScreenView,
                         testing::Values(Shape{"9:18", {1080, 2160}, 1.05f}, Shape{"9:20", {1080, 2400}, 1.1f},
                                         Shape{"9:21", {1080, 2520}, 1.15f}),
                         [](const testing::TestParamInfo<Shape>& shape) {
                             return "Ratio9to" + std::string(shape.param.name).substr(2);
                         });

// The design's shape and wider ones keep the designed picture: the lens is neither magnified nor
// shifted, so the skater and the horizon sit where the views were authored to put them.
TEST(DesignedScreenView, KeepsThePictureAsDesigned) {
    for (const Shape shape : {kDesign, Shape{"3:4", {1536, 2048}}, Shape{"2:3", {1440, 2160}}}) {
        SCOPED_TRACE(shape.name);
        run_test::RunOptions options;
        options.screen = shape.pixels;
        run_test::RunScene run(options);
        run.frames(3);
        const engine::Camera& camera = *engine::Camera::find(run.world, "Main Camera");
        EXPECT_EQ(camera.lensZoom(), 1.0f);
        EXPECT_EQ(camera.lensShift(), engine::Vec2(0.0f));
        EXPECT_EQ(camera.fieldOfView(), 60.0f);
    }
}

}  // namespace
