/*
 * Checks a single coin as it spins in place, is pulled by the magnet, and is taken. A shared setup
 * stops the spawners, lays one coin ahead of the skater and gives it a pull step of 0.55. The
 * tests then switch on the magnet, mark the coin themselves or put a probe tagged as the skater on
 * it, step the run, and read the coin's flags and position. Marking and moving fall in different
 * frames, so the number of steps is part of what is tested.
 */
#include <gtest/gtest.h>

#include "core/CoinSpawner.h"
#include "core/ObjectSpawner.h"
#include "engine/colliders.h"
#include "engine/rigidbody.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

// A run where nothing is laid any more, with a coin `ahead` units in front of the skater in the right
// lane. The skater rolls on at 0.3 units a frame.
struct CoinRun {
    // Declared first because the constructor makes the coin in this run's world. The raw pointers
    // below do not own the coin and dangle once it is destroyed.
    RunScene run{run_test::RunOptions::steeredByTest()};
    engine::Object* coin;
    CoinController* control;
    float skaterZ;
    explicit CoinRun(float ahead) {
        run.silence<ObjectSpawner>();
        run.silence<CoinSpawner>();
        skaterZ = run.skaterObject().position().z;
        coin = run.make("Coin", {2.0f, 1.0f, skaterZ + ahead});
        control = coin->getComponent<CoinController>();
        control->init(0.55f);
    }
};

}  // namespace

// The offset is measured from the skater along z; a negative one lies behind.
struct WindowCase {
    float ahead;
    bool pulled;
};

class MagnetWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(MagnetWindow, PullsOnlyCoinsLessThanTenAheadAndLessThanOneBehindFromTheNextFrame) {
    CoinRun c(GetParam().ahead);
    c.run.game().setPowerUp("Iman");
    const engine::Vec3 laid = c.coin->position();
    c.run.step();
    // Checked after a single step because the skater rolls on: a coin laid 10 ahead is nearer than
    // that by the following frame.
    EXPECT_EQ(c.control->imanted(), GetParam().pulled);
    EXPECT_EQ(c.coin->position(), laid) << "the frame that marks a coin does not move it";
    c.run.step();
    const float moved = glm::length(c.coin->position() - laid);
    EXPECT_NEAR(moved, GetParam().pulled ? 0.55f : 0.0f, 1e-4f) << "one step per frame, not per second";
}

// Both ends are open: 10.0 and -1.0 are left alone while 9.9 and -0.5 are pulled.
INSTANTIATE_TEST_SUITE_P(Offsets, MagnetWindow,
                         testing::Values(WindowCase{10.0f, false}, WindowCase{9.9f, true}, WindowCase{0.0f, true},
                                         WindowCase{-0.5f, true}, WindowCase{-1.0f, false}));

// The coin lies 5 ahead, inside the magnet's window, so it stays put for want of a magnet. The 30
// frames are half a second, hence 50 degrees.
TEST(CoinController, WithoutTheMagnetACoinJustSpinsAboutTheVertical) {
    CoinRun c(5.0f);
    c.run.steps(30);
    EXPECT_FALSE(c.control->imanted());
    EXPECT_EQ(c.coin->position(), engine::Vec3(2.0f, 1.0f, c.skaterZ + 5.0f));
    EXPECT_NEAR(c.coin->eulerAngles().y, 50.0f, 0.5f) << "100 degrees a second";
    EXPECT_NEAR(c.coin->eulerAngles().x, 0.0f, 1e-3f);
}

TEST(CoinController, APulledCoinArrivesExactlyWhenCloserThanItsStep) {
    CoinRun c(20.0f);
    engine::Object* target = c.run.world.createObject("Target");
    // The coin aims one unit above the target, which is its own height here, so 0.3 along z is
    // left to cover. A whole step of 0.55 would overshoot.
    target->setPosition({30.0f, 0.0f, c.skaterZ + 20.3f});
    c.control->init(0.55f, true, target);
    c.control->setImanted();
    c.coin->setPosition({30.0f, 1.0f, c.skaterZ + 20.0f});
    c.run.step();  // a tutorial coin measures its pull window against the object it follows
    EXPECT_EQ(c.coin->position(), target->position() + engine::Vec3(0.0f, 1.0f, 0.0f));
}

struct TouchCase {
    bool trigger;
    bool taken;
};

class CoinTouch : public testing::TestWithParam<TouchCase> {};

TEST_P(CoinTouch, OnlyTheSkatersTriggerVolumeTakesACoin) {
    CoinRun c(30.0f);
    engine::Object* probe = c.run.world.createObject("Probe");
    probe->setTag("Skater");
    probe->setLayer(8);
    probe->setPosition(c.coin->position());
    // Without gravity the probe stays on the coin while the physics finds the overlap.
    probe->addComponent<engine::Rigidbody>()->setUseGravity(false);
    probe->addComponent<engine::BoxCollider>()->setTrigger(GetParam().trigger);
    c.run.steps(2);
    EXPECT_EQ(c.control->taken(), GetParam().taken);
    c.run.steps(130);
    // Both lookups are needed, so that a coin that merely left the Coins group does not count as
    // gone. The 130 frames are about 2.2 seconds.
    EXPECT_EQ(c.run.contents("Coins").empty() && c.run.world.find("Coin(Clone)") == nullptr, GetParam().taken)
        << "a taken coin is gone two seconds later";
}

INSTANTIATE_TEST_SUITE_P(Colliders, CoinTouch, testing::Values(TouchCase{true, true}, TouchCase{false, false}));

// A taken coin's flight is for the eye: nothing can meet it on the way, so it costs the physics nothing.
TEST(CoinController, ATakenCoinFliesOffOutsideThePhysics) {
    CoinRun c(30.0f);
    // Counts hits on this coin alone, so the street or the probe in the ray's way does not matter.
    // The ray starts 5 above the coin's current position and runs 10 down, so it follows the coin
    // in flight.
    const auto coinsAlongRayDown = [&c] {
        const engine::Ray down{c.coin->position() + engine::Vec3(0.0f, 5.0f, 0.0f), {0.0f, -1.0f, 0.0f}};
        int found = 0;
        for (const engine::RaycastHit& hit : engine::physics(c.run.world).raycastAll(down, 10.0f))
            if (hit.object == c.coin) ++found;
        return found;
    };
    // Shows that the ray does find the coin at first; otherwise the zero at the end would prove
    // nothing.
    EXPECT_EQ(coinsAlongRayDown(), 1) << "a coin waiting to be taken";
    engine::Object* probe = c.run.world.createObject("Probe");
    probe->setTag("Skater");
    probe->setLayer(8);
    probe->setPosition(c.coin->position());
    probe->addComponent<engine::Rigidbody>()->setUseGravity(false);
    probe->addComponent<engine::BoxCollider>()->setTrigger(true);
    c.run.steps(2);
    ASSERT_TRUE(c.control->taken());
    const engine::Vec3 takenAt = c.coin->position();
    // Half a second is well short of the two after which a taken coin is gone, so the pointer is
    // still valid below.
    c.run.steps(30);
    EXPECT_NE(c.coin->position(), takenAt) << "it flies off";
    EXPECT_EQ(coinsAlongRayDown(), 0);
}
