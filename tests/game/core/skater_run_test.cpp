// The skater in the real run scene: speed, steering, the street's edges, jumps and ducks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/TemplatesList.h"
#include "engine/animator.h"
#include "engine/colliders.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

// The largest wheel angle at forward speed vz.
float angleLimit(const Skater& s, float maxAngle, float vz) {
    // At the minimum speed the divisor is 1 and the full angle is allowed; 10 over it the divisor
    // is 10 * 0.05 + 1 = 1.5, which leaves two thirds.
    return maxAngle / ((vz - s.getMinVelocity()) * 0.05f + 1.0f);
}

// Reads a field through the behaviour's type description, so expectations follow the authored
// value when it is tuned. The name has to be one the type registers, and the field has to hold a
// number.
float authoredFloat(const engine::Behaviour& b, const char* field) {
    return b.type().findField(field)->write(b).get<float>();
}

}  // namespace

// Speeds are given relative to the skater's minimum, so the table does not depend on that minimum
// itself.
struct SpeedCase {
    float z;
    float aboveMin;  // expected speed over the minimum, or < 0 for "the maximum"
};

class SkaterSpeed : public testing::TestWithParam<SpeedCase> {};

// Checks the speed curve as a function of z first, then that the body really rides at that speed;
// either could be wrong without the other.
TEST_P(SkaterSpeed, GrowsOneUnitPerHundredUntilTheMaximum) {
    RunScene run;
    run.withoutTraffic();
    const SpeedCase c = GetParam();
    run.placeSkater(0.0f, c.z);
    const Skater& s = run.skater();
    // For z = 1500 the row says 15, so a skater whose minimum is 18 is expected at 33.
    const float expected = c.aboveMin < 0.0f ? s.getMaxVelocity() : s.getMinVelocity() + c.aboveMin;
    EXPECT_NEAR(s.calcVelocity(c.z), expected, 1e-3f);
    EXPECT_NEAR(run.body().velocity().z, expected, 0.01f) << "the speed the body rides at";
}

// A range of 18 to 45 spans 27 units of speed and so ends at z = 2700; the rows at 2800 and 9000
// lie beyond it and expect the cap.
INSTANTIATE_TEST_SUITE_P(Table, SkaterSpeed,
                         testing::Values(SpeedCase{0, 0}, SpeedCase{100, 1}, SpeedCase{1000, 10}, SpeedCase{1500, 15},
                                         SpeedCase{2000, 20}, SpeedCase{2800, -1}, SpeedCase{9000, -1}));

// Speed is min + z / 100, so it grows by a hundredth of itself per second, which gives the
// exponential used here. From 18 to 45 that takes ln(2.5) / 0.01, about 92 seconds, close to the
// lower bound of 90.
TEST(SkaterSpeed, TheRookieStartsBrisklyAndReachesTheTopSpeedAfterAboutTwoMinutes) {
    RunScene run;
    run.withoutTraffic();
    const Skater& s = run.skater();
    // Riding the curve: v = min · e^(0.01 t) until the maximum.
    const float seconds = std::log(s.getMaxVelocity() / s.getMinVelocity()) / 0.01f;
    EXPECT_GE(s.getMinVelocity(), 18.0f) << "a new run is under way at once";
    EXPECT_GT(seconds, 90.0f);
    EXPECT_LT(seconds, 180.0f);
    run.seconds(20.0f);
    EXPECT_FALSE(s.isDown());
    EXPECT_NEAR(run.body().velocity().z, s.calcVelocity(run.skaterObject().position().z), 0.02f);
    // The distance is the integral of that speed over 20 seconds, where 0.01 * 20 = 0.2. With a
    // minimum of 18 it comes to about 398.5 units; the tolerance leaves room for stepping in
    // frames.
    EXPECT_NEAR(run.skaterObject().position().z, 100.0f * s.getMinVelocity() * (std::exp(0.2f) - 1.0f), 3.0f);
}

struct SteerCase {
    float x;     // the axis
    int frames;  // held this long
    // Chooses the formula for the expected angle: "gradual", "tilt" or "limit". Another word would
    // leave the expectation at 0.
    const char* expect;
};

class SkaterSteering : public testing::TestWithParam<SteerCase> {};

// Buttons (exactly ±1) turn the wheels gradually; tilt values set the angle at once. Both are limited.
TEST_P(SkaterSteering, ButtonsTurnGraduallyTiltSetsTheAngle) {
    RunScene run;
    run.withoutTraffic();
    run.placeSkater(0.0f, 0.0f);
    run.frames(1);  // up to speed: the angle limit depends on it
    const SteerCase c = GetParam();
    const Skater& s = run.skater();
    const float accel = authoredFloat(s, "_accelerationX");
    const float maxAngle = authoredFloat(s, "_maxWheelAngle");
    run.frames(c.frames, {c.x, 0.0f});
    // Taken after the hold, since the skater gains speed meanwhile and the limit shrinks with it.
    const float limit = angleLimit(s, maxAngle, run.body().velocity().z);
    const std::string kind = c.expect;
    float expected = 0.0f;
    // Grows with the time held: six frames at +1 turn the wheels six times as far as one frame.
    if (kind == "gradual") expected = c.x * accel * run_test::kFrame * static_cast<float>(c.frames);
    // No frame count enters here, because a tilt value sets the angle outright instead of adding
    // to it.
    if (kind == "tilt") expected = c.x * accel * 1.25f * 0.1f;
    if (kind == "limit") expected = std::copysign(limit, c.x);
    EXPECT_NEAR(run.frontWheel().steerAngle(), expected, 0.1f);
    EXPECT_FLOAT_EQ(run.rearWheel().steerAngle(), run.frontWheel().steerAngle()) << "both wheels steer alike";
    if (kind != "limit") {
        // If tuning pushed the expected angle past the limit, the row would be testing the clamp
        // instead of its own formula; this makes that visible.
        EXPECT_LT(std::fabs(expected), limit) << "the case lies within the limit";
    }
}

// The button rows need 24 frames to run into the limit, while 1.5 and 3.0 are not exactly 1, count
// as tilt and get there in a single frame.
INSTANTIATE_TEST_SUITE_P(Table, SkaterSteering,
                         testing::Values(SteerCase{1.0f, 6, "gradual"}, SteerCase{-1.0f, 4, "gradual"},
                                         SteerCase{1.0f, 24, "limit"}, SteerCase{-1.0f, 24, "limit"},
                                         SteerCase{0.5f, 1, "tilt"}, SteerCase{-0.6f, 1, "tilt"},
                                         SteerCase{1.5f, 1, "limit"}, SteerCase{3.0f, 1, "limit"}));

// Each released frame keeps nine tenths of the angle, so after five frames 0.9^5, about 59 percent
// of the held angle, is left.
TEST(SkaterSteering, ReleasedTheWheelsStraightenByATenthPerFrame) {
    RunScene run;
    run.withoutTraffic();
    run.placeSkater(0.0f, 0.0f);
    run.frames(8, {1.0f, 0.0f});
    const float held = run.frontWheel().steerAngle();
    run.frames(5);
    EXPECT_NEAR(run.frontWheel().steerAngle(), held * std::pow(0.9f, 5.0f), 1e-3f);
    EXPECT_GT(run.skaterObject().position().x, 0.05f) << "a positive angle steers to the right (+x)";
}

struct LimitCase {
    float z;
    // The reciprocal of the divisor in angleLimit: 20 over the minimum gives 20 * 0.05 + 1 = 2,
    // hence 0.5, and the top speed, 27 over, gives 2.35.
    float fraction;  // of the authored largest angle
};

class SkaterAngleLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(SkaterAngleLimit, ShrinksWithSpeed) {
    RunScene run;
    run.withoutTraffic();
    const Skater& s = run.skater();
    const LimitCase c = GetParam();
    run.placeSkater(0.0f, c.z);
    const float maxAngle = authoredFloat(s, "_maxWheelAngle");
    const float accel = authoredFloat(s, "_accelerationX");
    // Held just long enough to reach the limit, before the skater reaches the street's edge.
    const int hold = static_cast<int>(std::ceil(maxAngle * c.fraction / (accel * run_test::kFrame))) + 2;
    run.frames(hold, {1.0f, 0.0f});
    // Past the edge the skater's wheels are turned back towards the street, and the angle read
    // below would no longer be the limit.
    ASSERT_LT(run.skaterObject().position().x, run.game().StreetWidth * 0.5f);
    EXPECT_NEAR(run.frontWheel().steerAngle(), maxAngle * c.fraction, 0.02f * maxAngle);
}

// The rookie rides 18..45: at 1000 units it is 10 over its minimum, at 2000 20 over (half the angle), from
// 2700 on 27 over.
INSTANTIATE_TEST_SUITE_P(Table, SkaterAngleLimit,
                         testing::Values(LimitCase{0, 1.0f}, LimitCase{1000, 1.0f / 1.5f}, LimitCase{2000, 0.5f},
                                         LimitCase{6000, 1.0f / 2.35f}));

// A start position and what one update should make of it. NAN compares unequal even to itself, so
// such fields are skipped with isnan rather than compared.
struct EdgeCase {
    float x, y;
    float angle, lateral, vertical;  // NAN: left to the physics
};

class SkaterEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(SkaterEdges, PushBackIntoTheStreetAndTheHeightBand) {
    RunScene run;
    run.withoutTraffic();
    run.placeSkater(0.0f, 30.0f);
    const EdgeCase c = GetParam();
    engine::Vec3 velocity{0.0f};
    // Records the velocity in the hook after the skater's update instead of at the end of the
    // frame, when later steps may have changed it. The lambda writes to a local variable, so no
    // frame may run once that is gone.
    run.afterSkaterUpdate([&] { velocity = run.body().velocity(); });
    run.skaterObject().setPosition({c.x, c.y, 30.0f});
    run.frames(1);
    if (!std::isnan(c.angle)) {
        EXPECT_FLOAT_EQ(run.frontWheel().steerAngle(), c.angle);
    }
    if (!std::isnan(c.lateral)) {
        EXPECT_FLOAT_EQ(velocity.x, c.lateral);
    }
    if (!std::isnan(c.vertical)) {
        EXPECT_FLOAT_EQ(velocity.y, c.vertical);
    }
}

// Sideways, 3.2 is pushed back by 2 in either direction while 2.9 is left alone, so the edge lies
// between them. In height, -0.2 is pushed up, 0.7 down, and 0.3 is inside the band.
INSTANTIATE_TEST_SUITE_P(Table, SkaterEdges,
                         testing::Values(EdgeCase{3.2f, 0.1f, -2, -2, NAN}, EdgeCase{-3.2f, 0.1f, 2, 2, NAN},
                                         EdgeCase{2.9f, 0.1f, 0, 0, NAN}, EdgeCase{0, -0.2f, NAN, NAN, 2},
                                         EdgeCase{0, 0.7f, NAN, NAN, -2}, EdgeCase{0, 0.3f, NAN, NAN, 0}));

TEST(SkaterEdges, ASkaterSteeringOffTheStreetIsHeldInside) {
    RunScene run;
    run.withoutTraffic();
    run.placeSkater(0.0f, 30.0f);
    float widest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        run.frames(1, {1.0f, 0.0f});
        // Keeps the widest position of the whole ride, so an overshoot of a single frame fails
        // even if the skater is back inside at the end.
        widest = std::max(widest, run.skaterObject().position().x);
    }
    const float half = run.game().StreetWidth * 0.5f;
    EXPECT_GT(widest, half - 0.01f) << "it reaches the edge";
    EXPECT_LE(widest, half + 1e-3f) << "and the kerb holds it there";
}

// Frames are counted from the take-off frame, and 0.6 seconds are 36 frames. The duck is tried
// once at half that time, then held until it takes effect.
TEST(SkaterJump, LocksTheDuckForSixTenthsThenTheDuckCutsTheJumpWithALanding) {
    RunScene run;
    run.withoutTraffic();
    run.placeSkater(0.0f, 10.0f);
    run.frames(1, {0.0f, 1.0f});
    const Skater& s = run.skater();
    ASSERT_TRUE(s.isJumping());
    EXPECT_EQ(run.played("audio/sfx/jump_pre.wav"), 1);
    // The animator's state is read one frame after the input that changes it, here and again after
    // the duck.
    run.frames(1);
    auto* animator = run.skaterObject().findChild("Model")->getComponent<engine::Animator>();
    EXPECT_EQ(animator->currentStateName(), "Kickflip") << "the rookie's jumps are all jump0";

    run.frames(17);  // 0.3 s after the take-off
    run.frames(1, {0.0f, -1.0f});
    EXPECT_FALSE(s.isCrouching()) << "too soon after the take-off";
    EXPECT_TRUE(s.isJumping());

    // One frame for the animator, 17 of waiting and the refused duck make 19. The cap of 60 in the
    // loop ends it if the duck never comes, and the upper bound below then fails.
    int framesToDuck = 19;
    while (!s.isCrouching() && framesToDuck < 60) {
        run.frames(1, {0.0f, -1.0f});
        ++framesToDuck;
    }
    EXPECT_GE(framesToDuck, 37) << "not before 0.6 s";
    EXPECT_LE(framesToDuck, 38) << "the frame the lock ends, or the one after";
    EXPECT_FALSE(s.isJumping());
    EXPECT_EQ(run.played("audio/sfx/jump_post.wav"), 1) << "a cut jump lands";
    run.frames(1);
    EXPECT_EQ(animator->currentStateName(), "Crouch");

    run.frames(1, {0.0f, 1.0f});
    EXPECT_TRUE(s.isJumping()) << "up during a duck jumps at once";
    EXPECT_FALSE(s.isCrouching());
}

// No duck is pressed here, so the jump has to end by itself within the second, with a single
// landing sound.
TEST(SkaterJump, TheAnimationEndsTheJumpWithALandingAndSteeringLeansAgain) {
    RunScene run;
    run.withoutTraffic();
    run.placeSkater(0.0f, 10.0f);
    run.frames(1, {0.0f, 1.0f});
    run.seconds(1.0f);
    EXPECT_FALSE(run.skater().isJumping());
    EXPECT_EQ(run.played("audio/sfx/jump_post.wav"), 1);
    auto* animator = run.skaterObject().findChild("Model")->getComponent<engine::Animator>();
    run.frames(3, {-1.0f, 0.0f});
    EXPECT_EQ(animator->getFloat("velocityX"), -1.0f);
    EXPECT_EQ(animator->currentStateName(), "LeanLeft");
}

// The jump lifts the trigger volume over knee-high obstacles; the duck lowers it under an overhead bar.
// The physics body itself stays in its band on the street.
TEST(SkaterJump, TheTriggerVolumeRisesOverALowObstacleAndDucksUnderAnOverheadOne) {
    RunScene run;
    run.withoutTraffic();
    run.placeSkater(0.0f, 10.0f);
    // Gives the bottom and top of the volume in world units: the collider's own height times the
    // object's world scale, half of it either way from the object's position.
    auto bounds = [&] {
        const engine::Object& v = run.triggerVolume();
        const float half = v.getComponent<engine::BoxCollider>()->size().y * v.lossyScale().y * 0.5f;
        return std::pair{v.position().y - half, v.position().y + half};
    };
    // Standing, the volume reaches from below 0.3 to above 1.6, so it would meet both a low
    // barrier and a bar. Without this the two checks below would prove little.
    const auto standing = bounds();
    EXPECT_LT(standing.first, 0.3f);
    EXPECT_GT(standing.second, 1.6f);

    run.frames(1, {0.0f, 1.0f});
    float airborne = 0.0f, highestBody = 0.0f;
    for (int i = 0; i < 60; ++i) {
        run.frames(1);
        // Adds up frame time while the bottom is higher than 0.75; more than 0.4 seconds means
        // more than 24 of the 60 frames.
        if (bounds().first > 0.75f) airborne += run_test::kFrame;
        highestBody = std::max(highestBody, run.skaterObject().position().y);
    }
    EXPECT_GT(airborne, 0.4f) << "long enough over a knee-high barrier";
    // The body must stay low while the volume rises, since the jump is not meant to lift it out of
    // its height band.
    EXPECT_LE(highestBody, 0.5f);

    // A full second has passed since the take-off, so the 0.6 second lock no longer refuses the
    // duck.
    run.frames(1, {0.0f, -1.0f});
    float under = 0.0f;
    for (int i = 0; i < 60; ++i) {
        run.frames(1);
        if (bounds().second < 1.1f) under += run_test::kFrame;
    }
    EXPECT_GT(under, 0.5f) << "long enough under a bar 1.1 above the street";
}

struct CrossingCase {
    const char* obstacle;  // "jump": the catalogue's obstacle to jump over; "duck": a bar overhead
    float actAt;           // units before the obstacle at which the move starts; < 0: no move
    bool survives;
};

class SkaterCrossing : public testing::TestWithParam<CrossingCase> {};

// Rides at an obstacle 30 units ahead and makes the move once, at a set distance before it. The
// rows without a move prove that the obstacle is really in the way.
TEST_P(SkaterCrossing, OverAndUnderObstacles) {
    RunScene run;
    run.withoutTraffic();
    run.placeSkater(0.0f, 0.0f);
    const CrossingCase c = GetParam();
    const float at = 30.0f;
    // Any word other than "jump" gets the bar and the duck.
    const bool jump = std::string(c.obstacle) == "jump";
    if (jump) {
        run.world.instantiate(run.game().getTemplates()->getObstacleToJump(), {0.0f, 0.0f, at},
                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        engine::Object* bar = run.world.createObject("Bar");
        bar->setLayer(9);
        // The bar is 0.4 high, so its underside is at 1.35 - 0.2 = 1.15: above a ducked volume,
        // whose top falls below 1.1, and below the top of a standing one.
        bar->setPosition({0.0f, 1.35f, at});
        bar->addComponent<engine::BoxCollider>()->setSize({3.0f, 0.4f, 0.3f});
    }
    // A negative distance counts as having acted already, so the loop never sends a move.
    bool acted = c.actAt < 0.0f;
    for (int i = 0; i < 240; ++i) {
        // With actAt at 4 the jump starts once z reaches 26; with 2.5 the duck starts at 27.5. The
        // latch after it limits the input to one frame.
        const bool now = !acted && run.skaterObject().position().z >= at - c.actAt;
        acted = acted || now;
        run.frames(1, {0.0f, now ? (jump ? 1.0f : -1.0f) : 0.0f});
    }
    EXPECT_EQ(!run.skater().isDown(), c.survives);
}

INSTANTIATE_TEST_SUITE_P(Table, SkaterCrossing,
                         testing::Values(CrossingCase{"jump", 4.0f, true}, CrossingCase{"jump", -1.0f, false},
                                         CrossingCase{"duck", 2.5f, true}, CrossingCase{"duck", -1.0f, false}));
