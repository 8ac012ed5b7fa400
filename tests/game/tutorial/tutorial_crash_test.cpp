/*
 * Rides the tutorial skater into an obstacle and checks what follows in two parts of the script.
 * In `waitPlay` a crash schedules resetSkater, and about a second later the near obstacle is gone,
 * the flash starts and the skater rolls on from where it fell. In `finish` it stays down while the
 * script runs to its end. crashInto() returns where the skater stopped, and the tests count their
 * frames from that moment.
 */
#include <gtest/gtest.h>

#include "core/CountDownNumber.h"
#include "game/tutorial/tutorial_fixture.h"

namespace tutorial_test {
namespace {

// The quaternion takes w first, so this is the identity.
const engine::Quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Lays an obstacle across the centre lane just ahead of the skater and rides into it.
float crashInto(TutorialScene& t, engine::Object*& obstacle, engine::Object* parent) {
    const float z = t.skaterObject().position().z;
    obstacle = t.world.instantiate({"ObstacleDumpsterCentre"}, {0.0f, 0.0f, z + 6.0f}, kNoRotation, parent);
    // Stops on the frame of the crash, so the callers' frame counts start there. The limit of 120
    // ends the ride if the obstacle is missed.
    for (int i = 0; i < 120 && !t.skater().isDown(); ++i) t.step();
    EXPECT_TRUE(t.skater().isDown());
    return t.skaterObject().position().z;
}

TEST(TutorialCrash, InTheFreeRideTheSkaterRollsOnFromTheSameDistanceAfterASecond) {
    TutorialScene t;
    ASSERT_TRUE(t.advanceTo(State::waitPlay));
    engine::Object* objects = t.world.find("Objects");
    ASSERT_NE(objects, nullptr);
    // Counted before the two obstacles are added: with the near one cleared and the far one kept,
    // one more than this is left.
    const std::size_t laid = objects->children().size();
    engine::Object* near = nullptr;
    const float z = crashInto(t, near, objects);
    engine::Object* far = t.world.instantiate({"ObstacleBarrierLeft"}, {0.0f, 0.0f, z + 30.0f}, kNoRotation, objects);
    // A handle turns false once its object is destroyed, so it can still be asked after the
    // clearing, when the plain pointer may no longer be used.
    auto nearHandle = near->handle();
    auto farHandle = far->handle();
    auto* flash = t.hudPart("BgRespawn").getComponent<CountDownNumber>();

    // 58 frames fall just short of the second and 3 more make 61, so the reset has to come between
    // the two groups of checks.
    t.steps(58);
    EXPECT_TRUE(t.skater().isDown());
    EXPECT_TRUE(nearHandle);
    EXPECT_FALSE(flash->isFading());
    t.steps(3);
    EXPECT_FALSE(nearHandle) << "the obstacle within 10 units is cleared";
    EXPECT_TRUE(farHandle) << "one 30 units ahead stays";
    EXPECT_EQ(objects->children().size(), laid + 1);
    EXPECT_TRUE(flash->isFading());
    EXPECT_FALSE(t.skater().isDown());
    EXPECT_NEAR(t.skaterObject().position().z, z, 0.2f);
    EXPECT_NEAR(t.skaterObject().position().x, 0.0f, 1e-4f);
    t.steps(30);
    EXPECT_GT(t.skaterObject().position().z, z + 3.0f);
}

TEST(TutorialCrash, OutsideTheFreeRideTheSkaterStaysDownAndTheScriptGoesOn) {
    TutorialScene t;
    ASSERT_TRUE(t.advanceTo(State::finish));
    engine::Object* obstacle = nullptr;
    int frames = 0;
    const float z = crashInto(t, obstacle, nullptr);
    auto handle = obstacle->handle();
    // Four seconds is well past the one second after which the free ride resets the skater, so a
    // reset would have shown by now. It is also short enough, with the ride into the obstacle, to
    // stay within the 300 frames of `finish`.
    for (; frames < 240 && t.world.sceneName() == "SceneTutorial"; ++frames) t.step();
    ASSERT_EQ(t.world.sceneName(), "SceneTutorial");
    EXPECT_TRUE(t.skater().isDown());
    EXPECT_TRUE(handle);
    EXPECT_NEAR(t.skaterObject().position().z, z, 0.2f);
    // The scene still ends 5 s after `finish` began.
    for (int i = 0; i < 120 && t.world.sceneName() == "SceneTutorial"; ++i) t.step();
    EXPECT_EQ(t.world.sceneName(), "SceneMainMenu");
}

TEST(TutorialCrash, ASecondContactWhileDownNotifiesTheTutorialOnce) {
    TutorialScene t;
    ASSERT_TRUE(t.advanceTo(State::waitPlay));
    engine::Object* obstacle = nullptr;
    crashInto(t, obstacle, t.world.find("Objects"));
    EXPECT_EQ(t.skaterObject().findChild("Model")->getComponent<engine::Animator>()->currentStateName(), "FallBack");
    EXPECT_TRUE(t.tutorial().isInvoking("resetSkater"));
    // Reports a further contact straight to the skater while its reset is still pending; no second
    // obstacle is needed.
    t.skater().setCollision(false);
    t.steps(61);
    EXPECT_FALSE(t.skater().isDown());
    EXPECT_FALSE(t.tutorial().isInvoking("resetSkater"));
}

}  // namespace
}  // namespace tutorial_test
