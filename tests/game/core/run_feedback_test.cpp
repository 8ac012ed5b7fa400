// What a crash and a pickup show and make felt, in the real run scene: the held picture, the camera's
// shake over the rig's pose, the debris and the flash, the buzz (unless turned off), and that none of
// it changes what the run does.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/RunFeedback.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "game/core/run_fixture.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

// Rides on until the skater goes down; false when it never did.
bool rideIntoIt(RunScene& run, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        run.frames(1);
        if (run.skater().isDown()) return true;
    }
    return false;
}

engine::Camera& mainCamera(RunScene& run) {
    return *run.world.find("Main Camera")->getComponent<engine::Camera>();
}

}  // namespace

class CrashFeedback : public testing::TestWithParam<bool> {};

TEST_P(CrashFeedback, HoldsThePictureThenShakesTheViewOverTheRigsPoseWithDebrisFlashAndBuzz) {
    const bool haptics = GetParam();
    RunScene run;
    if (!haptics) Configuration::Instance().changeHaptics();
    run.withoutTraffic();
    run.wallAt(30.0f);
    ASSERT_TRUE(rideIntoIt(run));
    EXPECT_TRUE(run.world.pictureHeld()) << "the hit-stop";
    EXPECT_NE(run.world.find("CrashBurst(Clone)"), nullptr);
    EXPECT_NE(run.world.find("CrashFlash(Clone)"), nullptr);
    EXPECT_EQ(run.world.platform().vibrationCount(), haptics ? 1 : 0);
    if (haptics) {
        EXPECT_FLOAT_EQ(run.world.platform().lastVibration().strength, 1.0f);
    }

    run.frames(3);
    EXPECT_TRUE(run.world.pictureHeld());
    EXPECT_EQ(mainCamera(run).shakeOffset(), engine::Vec3(0.0f)) << "the shake waits for the hit-stop";
    run.frames(6);
    EXPECT_FALSE(run.world.pictureHeld());
    const engine::Vec3 shake = mainCamera(run).shakeOffset();
    EXPECT_GT(glm::length(shake), 0.01f);
    EXPECT_LT(glm::length(shake), 0.4f);
    // The rig's pose stays what it sets every frame: the default view, 4.2 up and 7 behind the skater.
    const engine::Vec3 camera = run.world.find("Main Camera")->position();
    EXPECT_FLOAT_EQ(camera.y, 4.2f);
    EXPECT_FLOAT_EQ(camera.z, run.skaterObject().position().z - 7.0f);

    run.seconds(1.0f);
    EXPECT_EQ(mainCamera(run).shakeOffset(), engine::Vec3(0.0f)) << "the shake is over and leaves the plain view";
    EXPECT_EQ(run.world.find("CrashBurst(Clone)"), nullptr) << "the debris is gone";
    EXPECT_EQ(run.world.find("CrashFlash(Clone)"), nullptr);
    EXPECT_EQ(run.world.platform().vibrationCount(), haptics ? 1 : 0) << "one buzz for one crash";
}

INSTANTIATE_TEST_SUITE_P(HapticsOnAndOff, CrashFeedback, testing::Bool());

// The same seeded run with and without the feedback: the skater's road, the coins, the crash and the
// game's random numbers are the same; the effects only add what is seen and felt.
TEST(RunFeedbackEffects, LeaveTheRunAsItWouldBeWithoutThem) {
    struct Ride {
        std::vector<float> z;
        int coins = 0;
        int downAt = -1;
        std::uint32_t nextRandom = 0;
        std::uint32_t nextCosmetic = 0;
        int bursts = 0;
    };
    const auto ride = [](bool feedback) {
        RunScene run(RunOptions{.seed = 7});
        if (!feedback) run.world.find("RunFeedback")->setActive(false);
        for (float z : {20.0f, 22.0f, 24.0f})  // a few coins in the skater's lane, whatever the street lays
            run.world.instantiate({"Coin"}, engine::Vec3(0.0f, 1.0f, z), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        Ride r;
        for (int frame = 0; frame < 900 && r.downAt < 0; ++frame) {
            run.frames(1);
            if (frame % 30 == 0) r.z.push_back(run.skaterObject().position().z);
            if (run.skater().isDown()) r.downAt = frame;
            r.bursts += run.world.find("CoinSparkle(Clone)") != nullptr;
        }
        r.coins = run.game().getCoinsCount();
        r.nextRandom = run.world.random().next();
        r.nextCosmetic = run.world.random(engine::RandomStream::cosmetic).next();
        return r;
    };
    const Ride with = ride(true), without = ride(false);
    ASSERT_GT(with.coins, 0) << "the ride takes coins";
    ASSERT_GE(with.downAt, 0) << "and ends in a crash";
    EXPECT_GT(with.bursts, 0);
    EXPECT_EQ(without.bursts, 0);
    EXPECT_EQ(with.z, without.z);
    EXPECT_EQ(with.coins, without.coins);
    EXPECT_EQ(with.downAt, without.downAt);
    EXPECT_EQ(with.nextRandom, without.nextRandom) << "the street's stream is left as it was";
    EXPECT_NE(with.nextCosmetic, without.nextCosmetic) << "the effects draw from the world's cosmetic stream";
}

// A power-up bursts in its own colours and buzzes lightly; a coin sparkles and does not buzz.
TEST(PickupFeedback, APowerUpBurstsAndBuzzesACoinOnlySparkles) {
    RunScene run;
    run.withoutTraffic();
    const float z = run.skaterObject().position().z;
    run.world.instantiate({"Coin"}, engine::Vec3(0.0f, 1.0f, z + 3.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    run.world.instantiate({"Iman"}, engine::Vec3(0.0f, 1.0f, z + 8.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    bool sparkled = false, burst = false;
    int vibrationsAtSparkle = -1;
    for (int i = 0; i < 90; ++i) {
        run.frames(1);
        if (!sparkled && run.world.find("CoinSparkle(Clone)")) {
            sparkled = true;
            vibrationsAtSparkle = run.world.platform().vibrationCount();
        }
        burst = burst || run.world.find("MagnetBurst(Clone)");
    }
    EXPECT_TRUE(sparkled);
    EXPECT_EQ(vibrationsAtSparkle, 0);
    EXPECT_TRUE(burst);
    EXPECT_EQ(run.world.find("MultiplierBurst(Clone)"), nullptr);
    EXPECT_EQ(run.world.platform().vibrationCount(), 1);
    EXPECT_FLOAT_EQ(run.world.platform().lastVibration().strength, 0.5f);
}

// A taken power-up swells a little and is gone within a quarter of a second of real time, even while
// the game stands almost still (the tutorial's pauses for a gesture): it never hangs in front of the
// camera.
TEST(PickupFeedback, ATakenPowerUpShrinksAwayInRealTimeWhenTheGameIsSlowed) {
    RunScene run;
    run.withoutTraffic();
    const float z = run.skaterObject().position().z;
    engine::Object* magnet =
        run.world.instantiate({"Iman"}, engine::Vec3(0.0f, 1.0f, z + 2.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(magnet, nullptr);
    const engine::Handle<engine::Object> taken = magnet;
    for (int i = 0; i < 30 && !run.game().getIman(); ++i) run.frames(1);
    ASSERT_TRUE(run.game().getIman()) << "the magnet was not taken";
    run.world.setTimeScale(0.0001f);
    float largest = 0.0f;
    for (int i = 0; i < 16 && taken; ++i) {
        run.frames(1);
        largest = std::max(largest, taken->localScale().x);
    }
    ASSERT_TRUE(taken) << "still there, waiting for its delayed destroy in game time";
    EXPECT_LE(largest, 1.25f);
    EXPECT_EQ(taken->localScale(), engine::Vec3(0.0f)) << "gone from sight after a quarter of a second";
}
