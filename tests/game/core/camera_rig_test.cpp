/*
 * Checks where the run's camera stands and looks for a chosen view, and how that choice is kept.
 * The placement cases build a small rig with four views of its own, pick one through the "Camara"
 * preference, and compare position and angles after one step. The other tests load the real run
 * scene, where a first run starts at view 3, and follow the view's index through the camera
 * button, the stored preference and stored values that match no view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/CameraController.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "game/core/run_fixture.h"
#include "register_types.h"
#include "support/engine_world.h"

using testing_support::EngineWorld;

namespace {

// Four views: following with an offset, fixed, turning, and fixed beyond the street's edge.
const testing_support::AssetFiles kRig = {
    {"templates/Rig.json",
     R"({"name": "Rig", "components": [{"type": "Camera"}, {"type": "CameraController", "_camaras": [
        {"Altura": 3, "DesplazamientoZ": 6, "AnguloX": 15, "AnguloY": 0, "DesplazamientoX": 1},
        {"Altura": 5, "DesplazamientoZ": 7, "AnguloX": 28, "AnguloY": 10, "DesplazamientoX": 0.5, "PosisionFija": true},
        {"Altura": 4, "DesplazamientoZ": 6, "AnguloX": 20, "AnguloY": 30, "DesplazamientoX": 0.5, "Gira": true},
        {"Altura": 2, "DesplazamientoZ": 5, "AnguloX": 10, "DesplazamientoX": 5, "PosisionFija": true}]}]})"},
    {"templates/Target.json", R"({"name": "Target"})"},
};

// One view and skater position with the pose expected of the rig. The height, behind and pitch
// values repeat the view's Altura, DesplazamientoZ and AnguloX from kRig, so changing a view there
// means changing its rows too.
struct PlacementCase {
    int view;
    float skaterX;
    float expectedX;
    float expectedYaw;
    float height;
    float behind;
    float pitch;
};

class CameraPlacement : public ::testing::TestWithParam<PlacementCase> {};

// Heading in degrees: 0 looks along +z, the way the skater runs, and positive values turn toward
// +x.
float yawOf(const engine::Object& o) {
    const engine::Vec3 f = o.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Degrees below the horizon: forward.y is negative when looking down, so the sign is flipped to
// match AnguloX.
float pitchOf(const engine::Object& o) {
    return glm::degrees(std::asin(-o.forward().y));
}

}  // namespace

TEST_P(CameraPlacement, FollowsFromTheChosenViewWithinTheStreetsRightLimit) {
    const PlacementCase& c = GetParam();
    EngineWorld w(kRig);
    registerGameTypes(w->types());
    // Stored before the rig exists, so the choice is there whenever the controller first reads it.
    w->preferences().setInt("Camara", c.view);
    engine::Object* rig = w->instantiate({"Rig"});
    engine::Object* skater = w->instantiate({"Target"});
    rig->getComponent<CameraController>()->init(skater, 6.0f);
    skater->setPosition({c.skaterX, 0.1f, 40.0f});
    w.step();
    EXPECT_NEAR(rig->position().x, c.expectedX, 1e-4f);
    EXPECT_NEAR(rig->position().y, c.height, 1e-4f);
    EXPECT_NEAR(rig->position().z, 40.0f - c.behind, 1e-4f);
    EXPECT_NEAR(yawOf(*rig), c.expectedYaw, 1e-3f);
    EXPECT_NEAR(pitchOf(*rig), c.pitch, 1e-3f);
    EXPECT_NEAR(rig->eulerAngles().z, 0.0f, 1e-3f);
}

// In the turning view the yaw comes from the skater's x alone: -2 gives -5 although the view's
// AnguloY is 30, while the rig's x stays at the view's 0.5.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraPlacement,
    ::testing::Values(PlacementCase{0, 3.0f, 3.8f, 0.0f, 3, 6, 15},    // 3 + 1 is past 6/2 + 0.8
                      PlacementCase{0, -3.0f, -2.0f, 0.0f, 3, 6, 15},  // no lower limit
                      PlacementCase{0, 1.0f, 2.0f, 0.0f, 3, 6, 15},
                      PlacementCase{1, 2.5f, 0.5f, 10.0f, 5, 7, 28},   // fixed: ignores the skater's x
                      PlacementCase{2, -2.0f, 0.5f, -5.0f, 4, 6, 20},  // turning: yaw 2.5 x skater x
                      PlacementCase{2, 2.0f, 0.5f, 5.0f, 4, 6, 20},
                      PlacementCase{3, 0.0f, 3.8f, 0.0f, 2, 5, 10}));  // the limit holds for fixed views too

TEST(CameraRig, TheCameraButtonCyclesTheViewsAndStoresEachChoice) {
    run_test::RunScene run(run_test::RunOptions::playing());
    auto* controller = run.world.find("Main Camera")->getComponent<CameraController>();
    ASSERT_EQ(controller->_indiceCamara, 3);
    // The first press wraps from the last view, 3, to 0, and the fifth wraps again.
    const int expected[] = {0, 1, 2, 3, 0};
    for (int view : expected) {
        controller->changeCamera();
        EXPECT_EQ(controller->_indiceCamara, view);
        // The default of -1 is no view, so a choice that was not stored fails here.
        EXPECT_EQ(run.world.preferences().getInt("Camara", -1), view);
    }
}

TEST(CameraRig, TheNextVisitStartsWithTheStoredView) {
    run_test::RunScene run(run_test::RunOptions::playing({{"Camara", 1}}));
    EXPECT_EQ(run.world.find("Main Camera")->getComponent<CameraController>()->_indiceCamara, 1);
}

TEST(CameraRig, FollowsTheRunsSkaterFromBehind) {
    run_test::RunScene run(run_test::RunOptions::playing());
    for (int i = 0; i < 30; ++i) run.step();
    const engine::Object* camera = run.world.find("Main Camera");
    const engine::Vec3 s = run.game().getSkater()->position();
    // The camera has to use the skater's position of the same frame: lagging one frame behind a
    // moving skater would miss this tolerance.
    EXPECT_NEAR(camera->position().z, s.z - 7.0f, 1e-4f) << "the first-run view stays 7 behind";
    EXPECT_NEAR(camera->position().x, s.x, 1e-4f);
}

class StoredViewOutOfRange : public ::testing::TestWithParam<int> {};

TEST_P(StoredViewOutOfRange, FallsBackToTheFirstRunView) {
    // Capturing begins before the scene is built, since the message is logged while the scene
    // starts.
    engine::LogCapture log;
    run_test::RunScene run(run_test::RunOptions::playing({{"Camara", GetParam()}}));
    auto* controller = run.world.find("Main Camera")->getComponent<CameraController>();
    EXPECT_EQ(controller->_indiceCamara, 3);
    EXPECT_TRUE(log.contains("does not fit"));
    controller->changeCamera();
    EXPECT_EQ(controller->_indiceCamara, 0);
}

// 4 is the first index past the scene's four views, 99 lies far beyond, and -1 covers the lower
// side.
INSTANTIATE_TEST_SUITE_P(Indices, StoredViewOutOfRange, ::testing::Values(4, 99, -1));
