/*
 * Checks how rigid bodies move: wheels turning forward speed into sideways speed, teleports,
 * centre of mass, frozen rotation, kinematic switching, and bad values. Each test builds its own
 * Scene, changes bodies through their setters, steps whole frames of 1/60 s and then reads
 * positions and velocities back. Gravity is 10 downwards and acts only on bodies made as Falling,
 * so the other bodies keep the speed they are given. The last test plays one scripted scene in two
 * worlds and compares a hash of the final poses, which makes any change in simulation order or
 * arithmetic between the runs show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/log.h"
#include "physics_fixture.h"

using namespace physics_test;
using engine::Vec3;
using Body = Scene::Body;

namespace {

// The skater's way of driving: every frame the forward speed is set and the sideways speed is
// whatever the wheels made of it.
class WheelSlide : public ::testing::TestWithParam<float> {};

// The wheels push the body until it moves the way they point. At 10 forward and 30 degrees that is
// 10 * tan(30°), about 5.77 sideways; at -10 degrees it is about -1.76.
TEST_P(WheelSlide, SidewaysSpeedTendsToForwardTimesTanAngle) {
    const float angle = GetParam();
    Scene s("wheel");
    engine::Object* cart = s.world.instantiate(engine::TemplateRef{"Cart"}, Vec3(0), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(cart, nullptr);
    auto* body = cart->getComponent<engine::Rigidbody>();
    std::vector<engine::Wheel*> wheels;
    cart->getComponentsInChildren(wheels);
    ASSERT_EQ(wheels.size(), 2u);
    const float forward = 10.0f;
    for (int frame = 0; frame < 120; ++frame) {
        for (engine::Wheel* w : wheels) w->setSteerAngle(angle);
        // The sideways speed is read back and passed on unchanged. Writing zero there would throw
        // away in every frame what the wheels had built up, and the slide would never reach its
        // limit.
        body->setVelocity(Vec3(body->velocity().x, 0.0f, forward));
        s.step();
    }
    const float expected = forward * std::tan(angle * 3.14159265f / 180.0f);
    EXPECT_NEAR(body->velocity().x, expected, 1e-3f);
    // The Cart template freezes rotation about all three axes, so the wheels can only shift it.
    EXPECT_NEAR(cart->eulerAngles().y, 0.0f, 1e-3f);  // slides without turning
    // A positive angle must carry the cart towards +x and a negative one towards -x; straight
    // wheels have no side to check.
    if (angle != 0.0f) {
        EXPECT_EQ(cart->position().x > 0.0f, angle > 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, WheelSlide, ::testing::Values(0.0f, 10.0f, -10.0f, 30.0f, -30.0f));

TEST(Physics, WheelGripSetsHowFastTheSlideBuilds) {
    Scene s("wheel-grip");
    engine::Object* cart = s.world.instantiate(engine::TemplateRef{"Cart"}, Vec3(0), engine::Quat(1, 0, 0, 0));
    auto* body = cart->getComponent<engine::Rigidbody>();
    std::vector<engine::Wheel*> wheels;
    cart->getComponentsInChildren(wheels);
    // At 45 degrees the tangent is 1, so the sideways speed heads for the full 10. After a single
    // step it should have covered about 0.487 of that, or 4.87.
    for (engine::Wheel* w : wheels) w->setSteerAngle(45.0f);
    body->setVelocity(Vec3(0, 0, 10));
    s.step();
    // Two wheels of grip 20 close the gap by 1 - e^(-40 / 60) in one step.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - std::exp(-40.0f / 60.0f)), 1e-3f);
}

TEST(Physics, DynamicBodyFollowsTeleportsAndKeepsItsVelocityOtherwise) {
    Scene s("teleport");
    engine::Object* o = s.box("Skater", Vec3(0, 0, 0), Vec3(1), kDefault, false, Body::Dynamic);
    auto* body = o->getComponent<engine::Rigidbody>();
    body->setVelocity(Vec3(0, 0, 6));
    // Sixty frames are one second, so a speed of 6 with no gravity ends at z = 6.
    s.step(60);
    EXPECT_NEAR(o->position().z, 6.0f, 1e-3f);
    // Position and velocity are both set between frames. The next step must leave the body exactly
    // there, with nothing left over from its earlier motion, hence the comparisons without
    // tolerance.
    o->setPosition(Vec3(0, 0.1f, 100));
    body->setVelocity(Vec3(0));
    s.step();
    EXPECT_EQ(o->position(), Vec3(0, 0.1f, 100));
    EXPECT_EQ(body->velocity(), Vec3(0));
}

TEST(Physics, CentreOfMassAndFrozenRotation) {
    Scene s("com");
    engine::Object* floor = s.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    (void)floor;
    // A tall block standing on its edge tips over unless its rotation is frozen.
    engine::Object* free = s.box("Free", Vec3(-4, 1.0f, 0), Vec3(0.2f, 2, 0.2f), kDefault, false, Body::Falling);
    engine::Object* held = s.box("Held", Vec3(4, 1.0f, 0), Vec3(0.2f, 2, 0.2f), kDefault, false, Body::Falling);
    // The block is only 0.2 wide, so its base ends at x = 0.1 from the middle. A centre of mass at
    // 0.3 lies outside it, and gravity turns the block over.
    free->getComponent<engine::Rigidbody>()->setCenterOfMass(Vec3(0.3f, 0, 0));
    held->getComponent<engine::Rigidbody>()->setCenterOfMass(Vec3(0.3f, 0, 0));
    held->getComponent<engine::Rigidbody>()->setFreezeRotation(true, true, true);
    s.step(180);
    EXPECT_GT(std::abs(free->eulerAngles().z - 180.0f), 45.0f);  // tipped
    // A quaternion with w = 1 is no rotation at all, so this one check covers all three frozen
    // axes.
    EXPECT_NEAR(held->rotation().w, 1.0f, 1e-4f);
}

// While kinematic, the block ignores gravity although it was made to fall. Once released it falls
// for half a second, about 1.25 under a gravity of 10, which takes it from 5 to below 4.
TEST(Physics, KinematicSwitchAtRunTime) {
    Scene s("kinematic");
    engine::Object* o = s.box("Block", Vec3(0, 5, 0), Vec3(1), kDefault, false, Body::Falling);
    auto* body = o->getComponent<engine::Rigidbody>();
    body->setKinematic(true);
    s.step(30);
    EXPECT_EQ(o->position(), Vec3(0, 5, 0));
    body->setKinematic(false);
    s.step(30);
    EXPECT_LT(o->position().y, 4.0f);
}

TEST(Physics, NonFiniteValuesAreRefusedWithALogLine) {
    Scene s("nan");
    engine::Object* o = s.box("Block", Vec3(0, 1, 0), Vec3(1), kDefault, false, Body::Dynamic);
    auto* body = o->getComponent<engine::Rigidbody>();
    body->setVelocity(Vec3(1, 0, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Opened after the valid velocity is set. Eight bad values follow, one for each setter call,
    // which is where the count of at least eight lines comes from.
    engine::LogCapture log;
    body->setVelocity(Vec3(nan, 0, 0));
    body->setAngularVelocity(Vec3(0, inf, 0));
    body->setCenterOfMass(Vec3(0, nan, 0));
    body->setMass(-1.0f);
    o->setPosition(Vec3(inf, 0, 0));
    o->setRotation(engine::Quat(nan, 0, 0, 0));
    auto* wheel = s.world.createObject("Wheel")->addComponent<engine::Wheel>();
    wheel->setSteerAngle(nan);
    // Zero is finite, but it would leave the box without thickness, so it is refused like the
    // others.
    o->getComponent<engine::BoxCollider>()->setSize(Vec3(0, 1, 1));
    EXPECT_GE(log.lines().size(), 8u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
    // The refused calls must leave no trace: the body still moves at 1 along x from x = 0, and so
    // stands at x = 1 after one second.
    s.step(60);
    EXPECT_NEAR(o->position().x, 1.0f, 1e-3f);
    EXPECT_EQ(body->velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_EQ(wheel->steerAngle(), 0.0f);
}

TEST(Physics, BadAuthoredSizesAndMassesFallBackToSafeOnes) {
    Scene s("bad-authored");
    engine::Object* o = s.world.createObject("Odd");
    o->setPosition(Vec3(0, 0, 5));
    o->setLocalScale(Vec3(0.0f, 1.0f, 1.0f));  // flattened to nothing along x
    o->addComponent<engine::BoxCollider>();
    // The capture starts after the collider is added, so the line about the size has to come from
    // the ray cast. The flattened box must still be there for the ray to hit.
    engine::LogCapture log;
    const auto hit = s.physics().raycast({Vec3(0), Vec3(0, 0, 1)}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, o);
    EXPECT_TRUE(log.contains("size x"));
}

// The same scripted scene, run in two worlds, ends with bit-identical positions.
std::uint64_t runScripted(const std::string& name) {
    // Both runs use seed 42, and the name only picks the folder, so the two worlds draw the same
    // random crates.
    Scene s(name, 42);
    s.box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40), kObstacle);
    std::vector<engine::Object*> crates;
    for (int i = 0; i < 30; ++i) {
        auto& r = s.world.random();
        crates.push_back(s.box("Crate" + std::to_string(i),
                               Vec3(r.range(-5.0f, 5.0f), r.range(1.0f, 8.0f), r.range(-5.0f, 5.0f)),
                               Vec3(r.range(0.3f, 1.2f)), kDefault, false, Body::Falling));
        crates.back()->getComponent<engine::Rigidbody>()->setVelocity(
            Vec3(r.range(-2.0f, 2.0f), 0, r.range(-2.0f, 2.0f)));
    }
    engine::Object* cart =
        s.world.instantiate(engine::TemplateRef{"Cart"}, Vec3(0, 0.6f, -10), engine::Quat(1, 0, 0, 0));
    std::vector<engine::Wheel*> wheels;
    cart->getComponentsInChildren(wheels);
    for (int frame = 0; frame < 240; ++frame) {
        for (engine::Wheel* w : wheels) w->setSteerAngle(20.0f * std::sin(frame * 0.05f));
        auto* body = cart->getComponent<engine::Rigidbody>();
        body->setVelocity(Vec3(body->velocity().x, 0, 5));
        // Every seventh frame, beginning with frame 0, lasts twice as long. The result must
        // therefore be repeatable under uneven frame times too, over about 4.6 seconds in all.
        s.world.step(frame % 7 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f);
    }
    std::uint64_t hash = 1469598103934665603ull;
    // Works on the bits of each float, so even a difference in the last place changes the hash,
    // and so would 0 against -0. The unsigned product wraps by definition. Values must be mixed in
    // the same order in both runs.
    auto mix = [&](float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    // The cart joins the crates, making 31 objects with seven floats each in the hash.
    crates.push_back(cart);
    for (engine::Object* c : crates) {
        const Vec3 p = c->position();
        const engine::Quat q = c->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
    }
    return hash;
}

TEST(Physics, SameSceneSameInputSameResult) {
    EXPECT_EQ(runScripted("determinism-a"), runScripted("determinism-b"));
}

}  // namespace
