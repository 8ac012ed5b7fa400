// The activity tells the game, from its own thread, what the system bars and a display cutout cover
// and whether the game holds the audio focus; the frame loop takes the latest of each before a step.
#include "platform/java/device_reports.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <thread>

extern "C" void Java_com_tarmiro_engine_EnginePlayer_setSafeInsets(JNIEnv*, jclass, jint, jint, jint, jint);
extern "C" void Java_com_tarmiro_engine_EnginePlayer_setAudioFocus(JNIEnv*, jclass, jboolean);

namespace {

TEST(DeviceReports, TheLatestReportOfEachKindArrivesOnceAndNothingBeforeTheFirst) {
    engine::java::takeDeviceReport();  // whatever an earlier test left
    EXPECT_FALSE(engine::java::takeDeviceReport().insets);

    std::thread activity([] {
        Java_com_tarmiro_engine_EnginePlayer_setSafeInsets(nullptr, nullptr, 10, 20, 0, 0);
        Java_com_tarmiro_engine_EnginePlayer_setAudioFocus(nullptr, nullptr, JNI_FALSE);
        // The bars came back and went again: the cutout's top inset is what stays.
        Java_com_tarmiro_engine_EnginePlayer_setSafeInsets(nullptr, nullptr, 96, 0, 0, 12);
    });
    activity.join();

    const engine::java::DeviceReport report = engine::java::takeDeviceReport();
    ASSERT_TRUE(report.insets);
    EXPECT_EQ(*report.insets, (engine::SafeInsets{96.0f, 0.0f, 0.0f, 12.0f}));
    EXPECT_EQ(report.audioFocus, false);

    const engine::java::DeviceReport next = engine::java::takeDeviceReport();
    EXPECT_FALSE(next.insets);
    EXPECT_FALSE(next.audioFocus);
    Java_com_tarmiro_engine_EnginePlayer_setAudioFocus(nullptr, nullptr, JNI_TRUE);
    EXPECT_EQ(engine::java::takeDeviceReport().audioFocus, true);
}

}  // namespace
