// The run camera's lens widens with the skater's speed, through the projection alone: the pose the
// camera rig sets and the field of view the viewport fit chose stay as they were.
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "core/SpeedWidening.h"
#include "engine/camera.h"
#include "game/core/run_fixture.h"

namespace {

struct Lens {
    float fitted;
    float projected;
    engine::Vec3 position;
    engine::Vec3 angles;
};

Lens lensOf(engine::World& world) {
    const engine::Camera* camera = engine::Camera::find(world, "Main Camera");
    EXPECT_NE(camera, nullptr);
    return {camera->fieldOfView(), camera->projectedFieldOfView(), camera->object().position(),
            camera->object().eulerAngles()};
}

TEST(SpeedWidening, TheLensWidensWithSpeedUpToItsLimitAndEasesBackWhenTheSkaterFalls) {
    run_test::RunScene run;
    run.withoutTraffic();
    run.frames(2);
    const Lens start = lensOf(run.world);
    EXPECT_NEAR(start.projected, start.fitted, 0.05f) << "no widening at the lowest speed";

    // Halfway to the top speed, then at it.
    const Skater& s = run.skater();
    const float halfway = 100.0f * 0.5f * (s.getMaxVelocity() - s.getMinVelocity());
    run.placeSkater(0.0f, halfway);
    run.frames(120);
    const Lens mid = lensOf(run.world);
    run.placeSkater(0.0f, 100.0f * (s.getMaxVelocity() - s.getMinVelocity()) + 50.0f);
    run.frames(120);
    const Lens top = lensOf(run.world);
    const float extra = top.projected - top.fitted;
    EXPECT_GT(mid.projected - mid.fitted, 0.3f * extra);
    EXPECT_LT(mid.projected - mid.fitted, 0.7f * extra);
    EXPECT_GT(extra, 3.0f) << "a widening one can feel";
    EXPECT_LT(extra, 15.0f) << "a little, not a fish-eye";
    EXPECT_FLOAT_EQ(top.fitted, start.fitted) << "the fitted field of view is left alone";

    // The pose is the camera rig's: placed again by it, the camera does not move.
    auto* rig = engine::Camera::find(run.world, "Main Camera")->object().getComponent<CameraController>();
    rig->moveCamera();
    const Lens placed = lensOf(run.world);
    EXPECT_EQ(placed.position, top.position);
    EXPECT_EQ(placed.angles, top.angles);

    // Down, the skater stops, and the lens eases back over a moment, not at once.
    run.skater().setCollision(false);
    run.frames(3);
    EXPECT_GT(lensOf(run.world).projected - top.fitted, 0.5f * extra);
    run.frames(180);
    EXPECT_NEAR(lensOf(run.world).projected, top.fitted, 0.1f);
}

}  // namespace
