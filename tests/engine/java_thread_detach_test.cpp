// A thread that calls Java through the bridge is attached to the VM for as long as it lives, and
// detached when it exits: Android aborts a thread that exits attached.
#include <gtest/gtest.h>
#include <jni.h>

#include <thread>

#include "engine/java_bridge.h"
#include "support/test_jvm.h"

namespace {

// The java.lang.Thread of the calling thread, as a global reference; null when it is not attached.
jobject currentJavaThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    jclass threadClass = env->FindClass("java/lang/Thread");
    const jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    EXPECT_FALSE(env->ExceptionCheck());
    jobject global = env->NewGlobalRef(thread);
    env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threadClass);
    return global;
}

bool isAlive(JNIEnv* env, jobject thread) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    const jmethodID alive = env->GetMethodID(threadClass, "isAlive", "()Z");
    const bool answer = env->CallBooleanMethod(thread, alive) == JNI_TRUE;
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(threadClass);
    return answer;
}

TEST(JavaThreadDetach, AThreadThatCalledJavaIsAttachedWhileItRunsAndDetachedWhenItExits) {
    JavaVM* vm = testing_support::testJavaVM();
    const engine::java::Bridge bridge(vm);
    jobject javaThread = nullptr;
    bool calledJava = false;
    std::thread worker([&] {
        EXPECT_EQ(currentJavaThread(vm), nullptr) << "a new thread starts detached";
        calledJava = static_cast<bool>(bridge.newObject("java.lang.Object"));
        javaThread = currentJavaThread(vm);
    });
    worker.join();
    ASSERT_TRUE(calledJava);
    ASSERT_NE(javaThread, nullptr) << "the bridge attached the thread to call Java";

    JNIEnv* env = nullptr;
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    // A detached native thread's Java thread has terminated; one left attached is still alive.
    EXPECT_FALSE(isAlive(env, javaThread));
    env->DeleteGlobalRef(javaThread);
}

}  // namespace
