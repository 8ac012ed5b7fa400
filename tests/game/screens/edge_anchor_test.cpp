// Screen elements that belong to an edge: at the designed 9:16 they stay where they are authored; on
// taller screens they keep their distance from the real edge; an inset wider than the room the design
// leaves moves them in by the difference.
#include <gtest/gtest.h>

#include <string>

#include "engine/object.h"
#include "register_types.h"
#include "support/engine_world.h"

using testing_support::EngineWorld;

namespace {

struct AnchorCase {
    const char* shape;
    engine::Vec2 screen;
    engine::SafeInsets insets;
    float topY, bottomY;  // where the element authored at 4.0 (top, room 0.5) and -4.0 (bottom, room 0.3) go
};

class EdgeAnchorPlaces : public ::testing::TestWithParam<AnchorCase> {};

std::string element(const char* name, float y, int vertical, float room) {
    return std::string(R"({"name": ")") + name + R"(", "position": [0.5, )" + std::to_string(y) +
           R"(, 0], "components": [{"type": "EdgeAnchor", "_vertical": )" + std::to_string(vertical) +
           R"(, "_roomY": )" + std::to_string(room) + "}]}";
}

}  // namespace

TEST_P(EdgeAnchorPlaces, KeepTheDistanceFromTheEdgeAndClearTheInsets) {
    const AnchorCase& c = GetParam();
    const std::string scene = R"({"objects": [{"name": "Gui Camera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5},
        {"type": "FitViewport", "virtualAspectRatio": 0.5625, "scaleMode": 2}]},
        {"name": "Screen", "position": [0, 0, -9], "children": [)" +
                              element("Top", 4.0f, 1, 0.5f) + ", " + element("Bottom", -4.0f, -1, 0.3f) + "]}]}";
    EngineWorld w({{"scenes/Main.json", scene}});
    registerGameTypes(w->types());
    w->input().setScreenSize(c.screen);
    w->input().setSafeInsets(c.insets);
    w->loadSceneNow("Main");
    w.step(2);
    const engine::Object* top = w->find("Top");
    const engine::Object* bottom = w->find("Bottom");
    EXPECT_NEAR(top->position().y, c.topY, 1e-4f) << c.shape;
    EXPECT_NEAR(bottom->position().y, c.bottomY, 1e-4f) << c.shape;
    EXPECT_FLOAT_EQ(top->position().x, 0.5f) << c.shape;  // neither is anchored sideways
}

// Units per pixel: 10 / 1920 at 9:16; 2 × 6.5625 / 2520 at 9:21 (the camera fits the width).
INSTANTIATE_TEST_SUITE_P(
    Shapes, EdgeAnchorPlaces,
    ::testing::Values(AnchorCase{"9:16", {1080, 1920}, {}, 4.0f, -4.0f},
                      AnchorCase{"3:4", {1536, 2048}, {}, 4.0f, -4.0f},
                      AnchorCase{"9:21", {1080, 2520}, {}, 5.5625f, -5.5625f},
                      // 100 px is 0.5208 units, 0.0208 more than the room; 60 px (0.3125) is 0.0125 more
                      AnchorCase{"9:16 insets", {1080, 1920}, {100, 60, 0, 0}, 4.0f - 0.020833f, -4.0f + 0.0125f},
                      // insets within the room move nothing
                      AnchorCase{"9:16 small insets", {1080, 1920}, {90, 50, 40, 40}, 4.0f, -4.0f},
                      AnchorCase{
                          "9:21 insets", {1080, 2520}, {100, 60, 0, 0}, 5.5625f - 0.020833f, -5.5625f + 0.0125f}));

TEST(EdgeAnchorResize, FollowsTheScreenWhenItChanges) {
    const std::string scene = R"({"objects": [{"name": "Gui Camera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5},
        {"type": "FitViewport", "virtualAspectRatio": 0.5625, "scaleMode": 2}]}, )" +
                              element("Top", 4.0f, 1, 0.5f) + "]}";
    EngineWorld w({{"scenes/Main.json", scene}});
    registerGameTypes(w->types());
    w->loadSceneNow("Main");
    w.step(2);
    EXPECT_FLOAT_EQ(w->find("Top")->position().y, 4.0f);
    w->input().setScreenSize({1080, 2520});
    w.step();
    EXPECT_NEAR(w->find("Top")->position().y, 5.5625f, 1e-4f);
    w->input().setScreenSize({1080, 1920});
    w.step();
    EXPECT_FLOAT_EQ(w->find("Top")->position().y, 4.0f);
}
