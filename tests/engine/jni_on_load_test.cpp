// The JVM calls JNI_OnLoad when it loads the game's native library: the VM becomes the process's, and
// the Java bridge reaches the running activity through it.
#include <gtest/gtest.h>
#include <jni.h>

#include "engine/java_bridge.h"
#include "support/test_jvm.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

TEST(JniOnLoad, KeepsTheVmAsTheProcesssAndAsksForJni16) {
    JavaVM* vm = testing_support::testJavaVM();
    engine::java::setProcessVM(nullptr);
    EXPECT_FALSE(engine::java::Bridge::process().available());
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(engine::java::processVM(), vm);
    // The engine player's current activity is the game's activity, started with the VM.
    const engine::java::Bridge bridge = engine::java::Bridge::process();
    const engine::java::JavaObject current =
        bridge.staticObjectField("com.tarmiro.engine.EnginePlayer", "currentActivity", "android.app.Activity");
    ASSERT_TRUE(current);
    EXPECT_EQ(bridge.callText(current, "toString"), "TestActivity");
    EXPECT_EQ(bridge.callBoolean(current, "equals",
                                 {engine::java::JavaArg::object(testing_support::testActivity(), "java.lang.Object")}),
              true);
}
