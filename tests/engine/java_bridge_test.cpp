/*
 * Drives Java objects by class and method name through the bridge, against a JVM started for the
 * tests. Calls go out with typed arguments and come back as optional values, while messages from
 * Java arrive through a queue bound to a native method. A probe object on the Java side lists the
 * calls the plugin received and can make some of them fail. A failed call gives no value and a log
 * entry, and leaves the bridge usable.
 */
#include "engine/java_bridge.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/messages.h"
#include "support/test_jvm.h"

using engine::java::Bridge;
using engine::java::JavaArg;

namespace {

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe = bridge.newObject("com.quibo.QbAdsProbe");
        ASSERT_TRUE(probe);
        // The reset must come before a test creates its plugin, because the constructor is
        // recorded too and the expected list begins with it.
        ASSERT_TRUE(bridge.callVoid(probe, "reset"));
    }
    // A failed call gives "?", which cannot be mistaken for an empty list.
    std::string calls() { return bridge.callText(probe, "calls").value_or("?"); }

    Bridge bridge{testing_support::testJavaVM()};
    engine::java::JavaObject probe;
};

TEST_F(JavaBridgeTest, CallsMethodsByNameWithEachArgumentKind) {
    auto plugin = bridge.newObject("com.quibo.QbAds");
    ASSERT_TRUE(plugin);
    auto activity =
        bridge.staticObjectField("com.tarmiro.engine.EnginePlayer", "currentActivity", "android.app.Activity");
    ASSERT_TRUE(activity);

    auto queue = std::make_shared<engine::MessageQueue>();
    // The sender is bound before initialize is called, since the plugin's answer comes back
    // through it.
    ASSERT_TRUE(bridge.bindMessageSender("com.tarmiro.engine.EnginePlayer", queue));
    // JNI looks a method up by its exact parameter types, so the activity is passed with the
    // declared type Activity and not with its own class.
    EXPECT_TRUE(bridge.callVoid(plugin, "initialize",
                                {JavaArg::text("Tarmiro"), JavaArg::object(activity, "android.app.Activity"),
                                 JavaArg::boolean(true), JavaArg::text("{}")}));
    EXPECT_EQ(bridge.callInt32(plugin, "getIntProperty", {JavaArg::text("level"), JavaArg::int32(-3)}), 42);
    // For a key without a value the plugin returns the default handed in, here -3; the call above
    // has the same default but finds 42.
    EXPECT_EQ(bridge.callInt32(plugin, "getIntProperty", {JavaArg::text("other"), JavaArg::int32(-3)}), -3);
    EXPECT_EQ(bridge.callText(plugin, "getStringProperty", {JavaArg::text("greeting"), JavaArg::text("x")}), "hola");
    EXPECT_EQ(bridge.callBoolean(plugin, "loading"), false);
    EXPECT_EQ(calls(),
              "<init>\ninitialize(Tarmiro,TestActivity,true,{})\ngetIntProperty(level,-3)\n"
              "getIntProperty(other,-3)\ngetStringProperty(greeting,x)\nloading()\n");

    // The plugin answered "initialize" from another Java thread through the bound native method.
    const auto messages = queue->takeAll();
    // There is no waiting here, so the test depends on the answer being in the queue by the time
    // the calls above have returned.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].objectName, "QbAds");
    EXPECT_EQ(messages[0].handler, "onInitializationComplete");
    // A message without an argument stays distinct from one with an empty text.
    EXPECT_FALSE(messages[0].argument.has_value());
}

TEST_F(JavaBridgeTest, FailuresAreLoggedClearedAndReportedAsNoValue) {
    engine::LogCapture log;
    EXPECT_FALSE(bridge.newObject("com.quibo.Missing"));
    EXPECT_FALSE(bridge.staticObjectField("com.tarmiro.engine.EnginePlayer", "noSuchField", "android.app.Activity"));
    auto plugin = bridge.newObject("com.quibo.QbAds");
    ASSERT_TRUE(plugin);
    // Unknown name, a result of the wrong kind, and a method that throws.
    EXPECT_FALSE(bridge.callVoid(plugin, "noSuchMethod"));
    // The method exists but returns a boolean. The return type is part of a JNI signature, so
    // asking for an int finds no method, and the result is empty rather than a converted value.
    EXPECT_EQ(bridge.callInt32(plugin, "loading"), std::nullopt);
    bridge.callVoid(probe, "setThrowOnExitGame", {JavaArg::boolean(true)});
    EXPECT_FALSE(bridge.callVoid(plugin, "exitGame"));
    EXPECT_TRUE(log.contains("java.lang.RuntimeException: exitGame failed"));
    EXPECT_TRUE(log.contains("java.lang.NoSuchMethodError"));
    EXPECT_TRUE(log.contains("java.lang.NoClassDefFoundError"));

    // Every exception was cleared: later calls work.
    EXPECT_EQ(bridge.callBoolean(plugin, "rateAvailable"), true);

    bridge.callVoid(probe, "setFailConstruction", {JavaArg::boolean(true)});
    // The class is found this time and its constructor throws, which must also end in an empty
    // object and not in a half-built one.
    EXPECT_FALSE(bridge.newObject("com.quibo.QbAds"));
    EXPECT_TRUE(log.contains("plugin unavailable"));
}

// A bridge without a VM can still be constructed and called: objects come back empty and calls
// report failure instead of crashing.
TEST(JavaBridgeWithoutVM, EveryOperationFailsSoftly) {
    const Bridge none(nullptr);
    EXPECT_FALSE(none.available());
    const auto object = none.newObject("com.quibo.QbAds");
    EXPECT_FALSE(object);
    EXPECT_FALSE(none.callVoid(object, "onLose"));
    EXPECT_EQ(none.callBoolean(object, "loading"), std::nullopt);
    EXPECT_FALSE(none.bindMessageSender("com.tarmiro.engine.EnginePlayer", nullptr));
}

}  // namespace
