/*
 * Drives the rider's state machine frame by frame and checks which state it is in, the pose it
 * gives the model and the events the probe counts. A test sets triggers or floats, or calls
 * play(), then runs frames: a transition is taken in the next frame, which enters the new state at
 * its start, while play() changes state and pose at once. Frame counts therefore include one frame
 * for entering, and they depend on the clip lengths and keys of the shared rig.
 */
#include <gtest/gtest.h>

#include "engine/animator_test_support.h"
#include "engine/log.h"

namespace {

constexpr float kNear = 1e-3f;

TEST(AnimatorStates, ATriggerStartsTheJumpAndTheModelFollowsItsKeys) {
    engine_test::RiderRig rig;
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    rig.animator->setTrigger("jump0");
    rig.run(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Jump");
    EXPECT_NEAR(rig.model->localPosition().y, 0.0f, kNear);
    rig.run(15);  // a quarter of a second: the top of the arc
    EXPECT_NEAR(rig.animator->normalizedTime(), 0.5f, kNear);
    EXPECT_NEAR(rig.model->localPosition().y, 1.2f, kNear);
    rig.run(6);  // 0.1 s further down, between the keys
    // The fall from 1.2 to 0 takes 0.25 s, so after 0.1 s of it 1 − 0.1 / 0.25 = 0.6 of the height
    // is left, or 0.72.
    EXPECT_NEAR(rig.model->localPosition().y, 1.2f * 0.6f, kNear);
    EXPECT_EQ(rig.probe->jumpEnds, 0);
    EXPECT_GT(rig.runUntil("Idle", 20), 0) << "the exit time brings it back when the clip ends";
    EXPECT_EQ(rig.probe->jumpEnds, 1);
    EXPECT_NEAR(rig.model->localPosition().y, 0.0f, kNear);
}

TEST(AnimatorStates, TheEndEventComesOncePerClipEndAndEachLoopPassesItsEventsOnce) {
    engine_test::RiderRig rig;
    rig.run(180);  // three cycles of the one-second idle loop
    EXPECT_EQ(rig.probe->ticks, 3);
    for (int jump = 0; jump < 2; ++jump) {
        rig.animator->setTrigger("jump0");
        ASSERT_GT(rig.runUntil("Jump", 1), 0);
        ASSERT_GT(rig.runUntil("Idle", 60), 0);
    }
    // Half a second more in Idle, so that an end event raised late or twice would show in the
    // count.
    rig.run(30);
    EXPECT_EQ(rig.probe->jumpEnds, 2);
}

TEST(AnimatorStates, NoEventWhileTheObjectIsInactiveAndNoneOnceItIsDestroyed) {
    engine_test::RiderRig rig;
    rig.animator->setTrigger("crouch");
    // One frame enters Crouch and 11 play, leaving 13 of its 24. The 60 inactive frames would end
    // it if it kept running; the 30 after that do.
    rig.run(12);
    rig.root->setActive(false);
    rig.run(60);
    EXPECT_EQ(rig.probe->crouchEnds, 0);
    EXPECT_EQ(rig.animator->currentStateName(), "Crouch") << "an inactive animator stands still";
    rig.root->setActive(true);
    rig.run(30);
    EXPECT_EQ(rig.probe->crouchEnds, 1);

    rig.animator->setTrigger("crouch");
    rig.run(1);
    // The clip ends 24 frames after it starts: destroy the object in the frame that would end it.
    rig.probe->destroyInFrame = rig.world->time().frameCount + 24;
    // The handle can be asked whether the object still exists, while rig.root is a plain pointer
    // that must not be used once it is gone.
    const engine::Handle<engine::Object> root(rig.root);
    rig.run(40);
    EXPECT_FALSE(root);
    // The probe went with its object, so the count is read from a static member. The 1 is the
    // crouch that ended earlier in this test.
    EXPECT_EQ(engine_test::EventProbe::crouchEndsEver, 1) << "the destroyed object got no second end event";
}

TEST(AnimatorStates, AnyStateTransitionsInterruptAndTriggersWaitUntilUsed) {
    engine_test::RiderRig rig;
    rig.animator->setTrigger("jump0");
    rig.run(10);
    rig.animator->setTrigger("collisionFront");
    rig.run(1);
    EXPECT_EQ(rig.animator->currentStateName(), "FallFront");
    engine::Object* board = rig.root->findChild("Model/Board");
    EXPECT_TRUE(board->activeSelf());
    rig.run(31);
    EXPECT_FALSE(board->activeSelf()) << "the fall hides the board half way";
    // The turn to 90 degrees takes 60 frames, so 31 of them give 46.5.
    EXPECT_NEAR(rig.model->localEulerAngles().x, 90.0f * 31.0f / 60.0f, 0.05f);

    // Already falling: the trigger finds no transition and stays set until one takes it.
    rig.animator->setTrigger("collisionFront");
    rig.run(5);
    EXPECT_EQ(rig.animator->currentStateName(), "FallFront");
    EXPECT_GT(rig.animator->normalizedTime(), 0.5f) << "the fall did not restart";
    // Two triggers are now set, and this one is taken first. The older collisionFront stays set
    // through that frame and fires in the next.
    rig.animator->setTrigger("idle");
    rig.run(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    rig.run(1);
    EXPECT_EQ(rig.animator->currentStateName(), "FallFront") << "the waiting trigger fires at once";

    rig.animator->setTrigger("idle");
    rig.animator->setTrigger("collisionFront");
    // Unlike above, the second trigger is cleared before any frame runs, so nothing is left to
    // pull the rider out of Idle.
    rig.animator->resetTrigger("collisionFront");
    rig.run(3);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
}

TEST(AnimatorStates, VelocityXLeansAndStraightensThroughFloatConditions) {
    engine_test::RiderRig rig;
    rig.run(1);
    rig.animator->setFloat("velocityX", 1.0f);
    rig.run(1);
    EXPECT_EQ(rig.animator->currentStateName(), "LeanRight");
    // A lean of −15 degrees reads back as 345.
    EXPECT_NEAR(rig.model->localEulerAngles().z, 345.0f, 0.01f);
    EXPECT_FLOAT_EQ(rig.animator->getFloat("velocityX"), 1.0f);
    rig.animator->setFloat("velocityX", 0.5f);  // "greater than 0.5" and "less than 0.5" are both false
    rig.run(3);
    EXPECT_EQ(rig.animator->currentStateName(), "LeanRight");
    rig.animator->setFloat("velocityX", 0.0f);
    rig.run(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    // Below 0.5 is what ends a lean to the right; from Idle a negative value starts nothing.
    rig.animator->setFloat("velocityX", -1.0f);
    rig.run(5);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
}

TEST(AnimatorStates, UnknownParametersAndStatesAreLoggedAndIgnored) {
    engine_test::RiderRig rig;
    engine::LogCapture log;
    rig.animator->setTrigger("jump9");
    // The parameter exists but is a trigger, so this is refused with another message than an
    // unknown name gets.
    rig.animator->setFloat("jump0", 1.0f);
    rig.animator->play("Backflip");
    EXPECT_FLOAT_EQ(rig.animator->getFloat("nothing"), 0.0f);
    EXPECT_TRUE(log.contains("no parameter 'jump9'"));
    EXPECT_TRUE(log.contains("'jump0' is not a float"));
    EXPECT_TRUE(log.contains("no state 'Backflip'"));
    rig.run(2);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
}

TEST(AnimatorStates, TheDumpShowsWhereTheStateMachineStands) {
    engine_test::RiderRig rig;
    rig.animator->play("Crouch", 0.25f);
    // No frame has run since play(), so this pose was set by the call itself.
    EXPECT_NEAR(rig.model->localScale().y, 0.75f, kNear) << "play sets the pose at once";
    const engine::Json fields = rig.world->dump()["objects"][0]["components"][0]["fields"];
    EXPECT_EQ(fields["controller"], "Rider");
    EXPECT_EQ(fields["state"], "Crouch");
    EXPECT_NEAR(fields["normalizedTime"].get<float>(), 0.25f, kNear);
}

TEST(AnimatorStates, AnAuthoredStartStateIsWhereTheAnimatorBegins) {
    // The argument is a piece of JSON that starts with a comma, as it continues a list of fields.
    engine_test::RiderRig rig(R"(, "state": "LeanRight")");
    EXPECT_EQ(rig.animator->currentStateName(), "LeanRight");
    // The pose of the start state is already there, though the test has run no frame.
    EXPECT_NEAR(rig.model->localEulerAngles().z, 345.0f, 0.01f);
}

}  // namespace
