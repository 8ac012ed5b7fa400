// Wind streaks at speed: none at the start of a run, pale strokes rushing past the sides of the
// picture near the top speed, the middle of the picture kept clear, and every run drawn alike.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/WindStreaks.h"
#include "engine/camera.h"
#include "engine/mesh.h"
#include "game/core/run_fixture.h"

namespace {

WindStreaks& streaksOf(engine::World& world) {
    return *engine::Camera::find(world, "Main Camera")->object().getComponent<WindStreaks>();
}

// The strokes' places in the camera's frame.
std::vector<engine::Vec3> places(const WindStreaks& w) {
    std::vector<engine::Vec3> out;
    for (const engine::MeshRenderer* r : w.streaks()) out.push_back(r->object().localPosition());
    return out;
}

TEST(WindStreaks, ShowOnlyAtSpeedRushPastTheSidesAndAreTheSameInEveryRun) {
    std::vector<engine::Vec3> first;
    for (int ride = 0; ride < 2; ++ride) {
        run_test::RunScene run;
        run.withoutTraffic();
        run.frames(2);
        WindStreaks& w = streaksOf(run.world);
        ASSERT_FALSE(w.streaks().empty());
        for (const engine::MeshRenderer* r : w.streaks()) EXPECT_FALSE(r->visible()) << "none at the lowest speed";

        const Skater& s = run.skater();
        run.placeSkater(0.0f, 100.0f * (s.getMaxVelocity() - s.getMinVelocity()) + 50.0f);
        run.frames(30);
        const std::vector<engine::Vec3> before = places(w);
        run.frames(1);
        const std::vector<engine::Vec3> after = places(w);
        int rushed = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const engine::MeshRenderer* r = w.streaks()[i];
            EXPECT_TRUE(r->visible());
            EXPECT_GT(r->material().color().w, 0.0f);
            EXPECT_LT(r->material().color().w, 1.0f) << "pale, see-through strokes";
            EXPECT_GE(std::fabs(after[i].x), 1.0f) << "the middle of the picture stays clear";
            rushed += after[i].z < before[i].z;
        }
        EXPECT_GE(rushed, static_cast<int>(after.size()) - 2) << "they rush toward the camera (a few start again)";
        if (ride == 0)
            first = after;
        else
            EXPECT_EQ(after, first) << "the same strokes in every run";
    }
}

}  // namespace
