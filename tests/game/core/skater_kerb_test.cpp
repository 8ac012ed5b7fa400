// Steering into the street's edge and holding it there: the skater rolls along the kerb, steady, and
// leaves it as soon as the player steers back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/core/run_fixture.h"

namespace {

struct Hold {
    float axis;  // ±1: buttons or keys; other values: tilt
    float z;     // where the ride starts: the skater is faster further on
};

TEST(SkaterKerb, HoldingADirectionAtTheEdgeKeepsTheSkaterSteadyAgainstIt) {
    for (const Hold h : {Hold{-1.0f, 30.0f}, Hold{1.0f, 30.0f}, Hold{-0.6f, 30.0f}, Hold{0.6f, 30.0f},
                         Hold{-1.0f, 2500.0f}, Hold{0.6f, 2500.0f}}) {
        SCOPED_TRACE("axis " + std::to_string(h.axis) + " from z " + std::to_string(h.z));
        run_test::RunScene run;
        run.withoutTraffic();
        run.placeSkater(0.0f, h.z);
        const float half = run.game().StreetWidth * 0.5f;
        run.seconds(3.0f, {h.axis, 0.0f});  // long enough to reach the edge from the centre line
        float lowX = 1e9f, highX = -1e9f, lowAngle = 1e9f, highAngle = -1e9f;
        for (int i = 0; i < 90; ++i) {
            run.frames(1, {h.axis, 0.0f});
            const float x = run.skaterObject().position().x;
            const float angle = run.frontWheel().steerAngle();
            lowX = std::min(lowX, x), highX = std::max(highX, x);
            lowAngle = std::min(lowAngle, angle), highAngle = std::max(highAngle, angle);
        }
        EXPECT_LT(highX - lowX, 0.005f) << "the skater's x wanders between " << lowX << " and " << highX;
        EXPECT_LT(highAngle - lowAngle, 0.01f) << "the wheels flip between " << lowAngle << " and " << highAngle;
        EXPECT_LE(std::fabs(lowX), half + 1e-3f);
        EXPECT_GT(std::fabs(lowX), half - 0.1f) << "it rides against the edge, not short of it";
        // Steering back takes it off the kerb at once.
        run.seconds(0.5f, {-h.axis, 0.0f});
        EXPECT_LT(std::fabs(run.skaterObject().position().x), half - 0.4f);
    }
}

}  // namespace
