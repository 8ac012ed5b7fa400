/*
 * Checks how an animator's pace comes from its own speed, the speed of a state and the world's
 * time scale. Each test builds a rig, sets one or more of these, runs a number of frames and reads
 * the clip position, the model's pose or the probe's event counts.
 */
#include <gtest/gtest.h>

#include "engine/animator_test_support.h"
#include "engine/log.h"

namespace {

TEST(AnimatorSpeed, TheAnimatorSpeedScalesEveryState) {
    engine_test::RiderRig rig;
    rig.animator->setSpeed(2.0f);
    rig.animator->setTrigger("jump0");
    // This frame only enters Jump, at time zero. The next 8 count double, giving 16 of the clip's
    // 30 frames.
    rig.run(1);
    rig.run(8);
    EXPECT_NEAR(rig.animator->normalizedTime(), 16.0f / 30.0f, 1e-4f);
    engine::LogCapture log;
    rig.animator->setSpeed(-1.0f);
    EXPECT_TRUE(log.contains("refused speed"));
    EXPECT_FLOAT_EQ(rig.animator->speed(), 2.0f);
}

TEST(AnimatorSpeed, TimeScaleZeroFreezesTheAnimatorAndItsEvents) {
    engine_test::RiderRig rig;
    rig.animator->setTrigger("jump0");
    rig.run(10);
    const float before = rig.animator->normalizedTime();
    const float height = rig.model->localPosition().y;
    rig.world->setTimeScale(0.0f);
    // Far more frames than the jump has left, so time leaking through would end it and raise its
    // event.
    rig.run(120);
    EXPECT_EQ(rig.animator->normalizedTime(), before);
    EXPECT_EQ(rig.model->localPosition().y, height);
    EXPECT_EQ(rig.probe->jumpEnds, 0);
    rig.world->setTimeScale(1.0f);
    EXPECT_GT(rig.runUntil("Idle", 30), 0);
    EXPECT_EQ(rig.probe->jumpEnds, 1);
}

TEST(AnimatorSpeed, AStateSpeedOfOneOverTheTimeScalePlaysAtItsNormalPaceWhileTheGameCrawls) {
    engine_test::RiderRig rig;
    rig.world->setTimeScale(0.0001f);
    // The two factors cancel out, 0.0001 × 10000 = 1, so 15 frames reach the top of the arc as
    // usual.
    rig.animator->setStateSpeed("Jump", 1.0f / 0.0001f);
    EXPECT_FLOAT_EQ(rig.animator->stateSpeed("Jump"), 10000.0f);
    rig.animator->play("Jump");
    rig.run(15);
    EXPECT_NEAR(rig.model->localPosition().y, 1.2f, 1e-2f);
    EXPECT_GT(rig.runUntil("Idle", 20), 0);
    EXPECT_EQ(rig.probe->jumpEnds, 1);
    EXPECT_EQ(rig.animator->stateSpeed("Idle"), 1.0f) << "the other states keep their speed";
}

TEST(AnimatorSpeed, AnUnscaledAnimatorPlaysOnWhileTheGameIsPaused) {
    engine_test::RiderRig rig(R"(, "unscaledTime": true)");
    rig.world->setTimeScale(0.0f);
    rig.run(180);
    EXPECT_EQ(rig.probe->ticks, 3);
}

TEST(AnimatorSpeed, AHugeSpeedOnALoopRaisesEachEventOncePerFrame) {
    engine_test::RiderRig rig;
    // Each frame passes a vast number of loops, yet three frames give three ticks.
    rig.animator->setSpeed(1e30f);
    rig.run(3);
    EXPECT_EQ(rig.probe->ticks, 3);
}

}  // namespace
