/*
 * Drives the tutorial's skater with hand-made steering values and checks its speed, its jump and
 * duck timing, its animation and what its pickups set off. Each test gets a fresh tutorial scene
 * with the HUD switched off, then sets an axis and steps the world in turn. Timing is counted in
 * frames, sixty to a second, so the frame counts in the tests are chosen around the 0.7 second
 * duck lock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CoinSpawner.h"
#include "engine/log.h"
#include "engine/rigidbody.h"
#include "game/tutorial/tutorial_fixture.h"

namespace tutorial_test {
namespace {

// The tutorial skater on its own: the HUD stays out, so the tests hand it their own input.
class TutorialSkater : public ::testing::Test {
protected:
    void SetUp() override {
        t.hud().setEnabled(false);
        t.step();
    }
    // The axis is handed over again before each step, so it counts as held for the whole ride. Its
    // second value is the swipe: 1 jumps and -1 ducks, while an empty axis just rolls.
    void ride(sAxis axis, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            t.skater().setAxis(axis);
            t.step();
        }
    }
    engine::Animator& animator() { return *t.skaterObject().findChild("Model")->getComponent<engine::Animator>(); }

    TutorialScene t;
};

TEST_F(TutorialSkater, RollsAtOneSpeedWhateverTheDistance) {
    const float speed = t.skater().getMinVelocity();
    ASSERT_LT(speed, t.skater().getMaxVelocity());
    EXPECT_FLOAT_EQ(t.skater().calcVelocity(0.0f), speed);
    EXPECT_FLOAT_EQ(t.skater().calcVelocity(500.0f), speed);
    ride({}, 10);
    EXPECT_NEAR(t.skaterObject().getComponent<engine::Rigidbody>()->velocity().z, speed, 1e-3f);
    // A jump to 500 shows that the rolling body, and not just the formula, ignores the distance.
    t.skater().reset(500.0f);
    ride({}, 10);
    EXPECT_NEAR(t.skaterObject().getComponent<engine::Rigidbody>()->velocity().z, speed, 1e-3f);
}

TEST_F(TutorialSkater, ADuckWaitsSevenTenthsOfASecondAfterATakeOff) {
    ride({0.0f, 1.0f});
    ASSERT_TRUE(t.skater().isJumping());
    EXPECT_NEAR(t.skater().jumpTimer(), 0.7f, 1e-6f);
    ride({}, 38);  // 0.65 s after the take-off: the run skater's lock would be over
    // This is the 39th frame after the take-off, with 0.05 s of the lock left. The four frames
    // that follow bring it to 43, about 0.717 s, just past the lock.
    ride({0.0f, -1.0f});
    EXPECT_FALSE(t.skater().isCrouching());
    ride({0.0f, -1.0f}, 4);
    EXPECT_TRUE(t.skater().isCrouching());
}

TEST_F(TutorialSkater, AResetKeepsTheJumpLockThatIsStillRunning) {
    ride({0.0f, 1.0f});
    ride({}, 12);
    const float left = t.skater().jumpTimer();
    ASSERT_GT(left, 0.4f);
    // The reset goes to the skater's own z, and ends the jump but not the lock. About 0.5 s is
    // left: 20 frames of ducking use 0.33 s and do nothing, and the next 20 run past the end.
    t.skater().reset(t.skaterObject().position().z);
    EXPECT_FLOAT_EQ(t.skater().jumpTimer(), left);
    EXPECT_FALSE(t.skater().isJumping());
    ride({0.0f, -1.0f}, 20);
    EXPECT_FALSE(t.skater().isCrouching());
    ride({0.0f, -1.0f}, 20);
    EXPECT_TRUE(t.skater().isCrouching());
}

TEST_F(TutorialSkater, JumpsWithTheDigitZeroOrItsOwnTypeEvenAboveThree) {
    testing_support::setField(t.skater(), "_skaterType", 4);
    std::set<std::string> triggers;
    engine::LogCapture log;
    // Thirty jumps give both picks room to turn up, and the set drops the repeats.
    for (int i = 0; i < 30; ++i) {
        // Without clearing, one logged jump4 would be counted again for every later jump.
        log.clear();
        ride({0.0f, 1.0f});
        // The shared controller knows jump0 to jump3: an unknown trigger is logged by its name.
        triggers.insert(log.contains("jump4") ? "jump4" : animator().currentStateName());
        // The jump is ended by hand so that the next round can take off again.
        t.skater().setJumpEnd();
        ride({}, 2);
    }
    EXPECT_EQ(triggers, (std::set<std::string>{"jump4", "Kickflip"}));
}

TEST_F(TutorialSkater, LeansWithTheSteeringWhileASwipeIsMade) {
    ride({0.5f, 1.0f});
    EXPECT_FLOAT_EQ(animator().getFloat("velocityX"), 1.0f);
    t.skater().setJumpEnd();
    ride({-0.5f, -1.0f});
    EXPECT_FLOAT_EQ(animator().getFloat("velocityX"), -1.0f);
}

TEST_F(TutorialSkater, PickupsGoToTheTutorialAndItsHud) {
    const engine::Vec3 at = t.skaterObject().position();
    // The coin lies far beyond the Iman, so it is still ahead when the Iman is picked up and can
    // show the effect in its own field.
    auto* coin = t.world.instantiate({"Coin"}, {0.0f, 1.0f, at.z + 30.0f}, engine::Quat(1, 0, 0, 0));
    t.world.instantiate({"Iman"}, {0.0f, 1.0f, at.z + 3.0f}, engine::Quat(1, 0, 0, 0));
    for (int i = 0; i < 60 && !t.tutorial().getIman(); ++i) ride({});
    EXPECT_TRUE(t.tutorial().getIman());
    EXPECT_TRUE(t.hudPart("Iman").activeSelf());
    EXPECT_TRUE(t.hudPart("Pointers/Indicador").activeSelf());
    EXPECT_EQ(testing_support::field(*coin->getComponent<CoinController>(), "_imanted"), true);
    // The skater has rolled on since the first pickup, so the place is measured from where it is
    // now.
    t.world.instantiate({"Multiplicador"}, {0.0f, 1.0f, t.skaterObject().position().z + 3.0f},
                        engine::Quat(1, 0, 0, 0));
    ride({}, 40);
    EXPECT_EQ(t.hudPart("Labels/MultiplierBadge/Value").getComponent<engine::TextLabel>()->text(), "2");
    EXPECT_EQ(t.hudPart("Pointers/Indicador").localPosition(), engine::Vec3(0.0f, 1.5f, 0.0f));
    EXPECT_FALSE(t.skater().isDown());
}

}  // namespace
}  // namespace tutorial_test
