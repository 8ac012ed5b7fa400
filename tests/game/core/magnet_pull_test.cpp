#include <gtest/gtest.h>

#include <vector>

#include "core/CoinSpawner.h"
#include "core/ObjectSpawner.h"
#include "engine/colliders.h"
#include "game/core/run_fixture.h"

namespace {

struct RideCase {
    float z;    // where the skater rides from; its speed grows with it
    bool duck;  // it ducks again and again while the coins come in
};

class MagnetRide : public testing::TestWithParam<RideCase> {};

struct PoseCase {
    int skaterType;
    bool ducking;
};

class MagnetTarget : public testing::TestWithParam<PoseCase> {};

}  // namespace

// Coins that the magnet pulls fly into the skater's trigger volume: every one is taken, none is
// left hovering beside the skater (where it would stay in the pull window for the rest of the run).
TEST_P(MagnetRide, EveryPulledCoinIsTaken) {
    run_test::RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    run.silence<CoinSpawner>();
    if (engine::Object* obstacles = run.world.find("Obstacles")) run.world.destroy(obstacles);
    const RideCase c = GetParam();
    run.moveSkater(c.z, 0.0f);
    run.step();
    const float speed = run.body().velocity().z;
    testing_support::setField(run.game(), "_imanTimer", 60.0f);

    std::vector<engine::Handle<CoinController>> coins;
    for (float lane : {-2.0f, 0.0f, 2.0f})
        for (float ahead = 3.0f; ahead < 40.0f; ahead += 2.5f) {
            engine::Object* coin = run.make("Coin", {lane, 1.0f, c.z + ahead});
            coins.emplace_back(coin->getComponent<CoinController>());
            coins.back()->init(speed * 0.015f + 0.1f);
        }
    for (int frame = 0; frame < 300; ++frame) {
        if (c.duck) run.skater().setAxis({0.0f, frame % 50 == 0 ? -1.0f : 0.0f});
        run.step();
    }
    ASSERT_GT(run.skaterObject().position().z, c.z + 45.0f) << "the skater rode past every coin";
    int left = 0;
    for (const engine::Handle<CoinController>& coin : coins)
        if (coin && !coin->taken()) ++left;  // a taken coin is gone two seconds later
    EXPECT_EQ(left, 0) << "coins pulled but never taken";
}

INSTANTIATE_TEST_SUITE_P(Speeds, MagnetRide,
                         testing::Values(RideCase{0.0f, false}, RideCase{1000.0f, false}, RideCase{3000.0f, false},
                                         RideCase{1000.0f, true}));

// The point a pulled coin flies to (the collider object's position raised by one unit) lies inside
// the skater's trigger volume, standing or ducking: a coin that reaches it is always taken.
TEST_P(MagnetTarget, LiesInsideTheTriggerVolume) {
    run_test::RunOptions options;
    options.skaterType = GetParam().skaterType;
    run_test::RunScene run(options);
    run.withoutTraffic();
    if (GetParam().ducking) {
        run.frames(1, {0.0f, -1.0f});
        run.frames(20);  // well into the duck
        ASSERT_TRUE(run.skater().isCrouching());
    }
    const engine::Vec3 target = run.skater().getColliderPosition() + engine::Vec3(0.0f, 1.0f, 0.0f);
    engine::Object& volume = run.triggerVolume();
    const auto* box = volume.getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const engine::Vec3 centre(volume.localToWorld() * engine::Vec4(box->center(), 1.0f));
    const engine::Vec3 half = 0.5f * box->size() * volume.lossyScale();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_LT(std::abs(target[axis] - centre[axis]), half[axis]) << "axis " << axis;
}

INSTANTIATE_TEST_SUITE_P(Skaters, MagnetTarget,
                         testing::Values(PoseCase{0, false}, PoseCase{0, true}, PoseCase{3, false}, PoseCase{5, false},
                                         PoseCase{5, true}, PoseCase{6, false}));
