#pragma once
// Helpers shared by the Java bridge's sources: exception checks, local references, names.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine::java::detail {

// True when the last call left a Java exception; the exception is logged with `context` and cleared.
bool failed(JNIEnv* env, std::string_view context);

// "com.quibo.QbAds" -> "com/quibo/QbAds", the form FindClass and signatures use.
std::string internalName(std::string_view dottedName);

// A Java string as UTF-8 text (modified UTF-8 is close enough for plugin texts); "" for null.
std::string toText(JNIEnv* env, jstring value);

// Deletes a local reference when it goes out of scope: the engine's main thread never returns to
// Java, so local references would otherwise pile up for the whole process.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    ~LocalRef() {
        if (_ref) _env->DeleteLocalRef(_ref);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    T get() const { return _ref; }
    explicit operator bool() const { return _ref != nullptr; }

private:
    JNIEnv* _env;
    T _ref;
};

}  // namespace engine::java::detail
