/*
 * Starts the one Java VM the tests share and keeps the activity object beside it. The first call
 * to testJavaVM creates the VM, hands it to the engine's bridge, then builds the activity and runs
 * its onCreate; later calls return the same pointer. testActivity starts nothing itself, so its
 * object is filled only once testJavaVM has run.
 */
#include "support/test_jvm.h"

#include <jni.h>

#include <cstdlib>
#include <string>

#include "engine/java_bridge.h"

namespace testing_support {

engine::java::JavaObject& testActivity() {
    static engine::java::JavaObject activity;
    return activity;
}

JavaVM* testJavaVM() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + TARMIRO_TEST_JAR;
        // The option holds a bare pointer into classPath, so that string must outlive the
        // JNI_CreateJavaVM call.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) std::abort();
        engine::java::setProcessVM(created);
        // As on a device, the game's activity exists and is the engine player's current one before
        // any native code asks for it.
        const engine::java::Bridge bridge(created);
        testActivity() = bridge.newObject("com.tarmiro.test.TestActivity");
        if (!testActivity() ||
            !bridge.callVoid(testActivity(), "onCreate", {engine::java::JavaArg::object({}, "android.os.Bundle")}))
            std::abort();
        return created;
    }();
    return vm;
}

}  // namespace testing_support
