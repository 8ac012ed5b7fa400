/*
 * Helpers for JNI code that turn a pending exception into a log line, a dotted class name into JNI
 * form and a Java string into a std::string. failed and toText call each other: one to describe an
 * exception, the other to report one.
 */
#include "platform/java/java_support.h"

#include <algorithm>

#include "engine/log.h"

namespace engine::java::detail {

bool failed(JNIEnv* env, std::string_view context) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // Must come before the calls below, since FindClass and method calls are not allowed with an
    // exception pending. The reference in thrown stays usable after it.
    env->ExceptionClear();
    std::string description = "a Java exception";
    // Describing the exception is itself a Java call that may throw; such a failure is only cleared.
    LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    if (!env->ExceptionCheck() && objectClass && thrown) {
        const jmethodID toString = env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;");
        if (!env->ExceptionCheck() && toString) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast): toString returns a String
            LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
            if (!env->ExceptionCheck() && text) description = toText(env, text.get());
        }
    }
    // Leaves nothing pending, so that the caller may go on using JNI after failed returns.
    if (env->ExceptionCheck()) env->ExceptionClear();
    log::warning("Java: " + std::string(context) + ": " + description);
    return true;
}

std::string internalName(std::string_view dottedName) {
    std::string name(dottedName);
    // java.lang.String becomes java/lang/String, the form that FindClass takes.
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

std::string toText(JNIEnv* env, jstring value) {
    if (!value) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    if (!chars) {
        failed(env, "reading a string");  // out of memory: an exception is pending
        return {};
    }
    std::string text(chars);
    // text already holds its own copy, so the characters can be given back to the VM.
    env->ReleaseStringUTFChars(value, chars);
    return text;
}

}  // namespace engine::java::detail
