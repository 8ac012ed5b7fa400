#pragma once
// The platform's Java bridge: create a Java object by class name, call its methods by name with text,
// boolean, 32-bit integer and object arguments, read a static field, and let Java code post messages
// to scene objects. The bridge runs over a Java VM that the platform provides (the app's VM on
// Android; the tests start one on desktop). Without a VM every operation fails softly, so a desktop
// game never needs a Java runtime.
//
// Every Java call is checked for a pending exception; an exception is logged as a warning, cleared,
// and the operation reports failure (an empty object, false, or no value).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// jni.h's own names for the VM and the thread's environment: the NDK's header and the JDK's differ.
#if defined(__ANDROID__)
struct _JavaVM;
struct _JNIEnv;
using JavaVM_ = _JavaVM;
using JNIEnv_ = _JNIEnv;
#else
struct JavaVM_;
struct JNIEnv_;
#endif
class _jobject;

namespace engine {

class MessageQueue;

namespace java {

// A global reference to a Java object. Copies share it; the last copy releases it.
class JavaObject {
public:
    JavaObject() = default;
    explicit operator bool() const { return _ref != nullptr; }
    _jobject* get() const { return _ref.get(); }

private:
    friend class Bridge;
    std::shared_ptr<_jobject> _ref;
};

// One argument of a call, with the Java type it is passed as.
class JavaArg {
public:
    enum class Kind { Text, Boolean, Int32, Object };

    static JavaArg text(std::string value);
    static JavaArg boolean(bool value);
    static JavaArg int32(std::int32_t value);
    // `typeName` is the parameter's declared Java class, dotted ("android.app.Activity").
    static JavaArg object(JavaObject value, std::string typeName = "java.lang.Object");

    Kind kind() const { return _kind; }

private:
    friend class Bridge;
    Kind _kind = Kind::Text;
    std::string _text;  // the text, or the object's type name
    bool _boolean = false;
    std::int32_t _int32 = 0;
    JavaObject _object;
};

using JavaArgs = std::initializer_list<JavaArg>;

class Bridge {
public:
    explicit Bridge(JavaVM_* vm) : _vm(vm) {}
    // A bridge over the process's VM (setProcessVM), possibly none.
    static Bridge process();

    bool available() const { return _vm != nullptr; }

    // A new instance made with the class's argument-less constructor; empty when the class or the
    // constructor is missing or the constructor throws. Class names are dotted ("com.quibo.QbAds").
    JavaObject newObject(std::string_view className) const;
    // The value of a static object field whose declared type is `typeName`; empty when absent or null.
    JavaObject staticObjectField(std::string_view className, std::string_view field, std::string_view typeName) const;

    // Instance calls by method name; the signature follows the argument kinds and the expected result.
    // A missing method, a wrong signature or a thrown exception gives false or no value.
    bool callVoid(const JavaObject& target, std::string_view method, JavaArgs args = {}) const;
    std::optional<bool> callBoolean(const JavaObject& target, std::string_view method, JavaArgs args = {}) const;
    std::optional<std::int32_t> callInt32(const JavaObject& target, std::string_view method, JavaArgs args = {}) const;
    // An object result of the declared type `resultType` (dotted); empty when null or on failure.
    JavaObject callObject(const JavaObject& target, std::string_view method, std::string_view resultType,
                          JavaArgs args = {}) const;
    // A null result counts as no value.
    std::optional<std::string> callText(const JavaObject& target, std::string_view method, JavaArgs args = {}) const;

    // Binds `static native void sendMessage(String objectName, String handler, String argument)` of
    // `className` so that Java code (the advertising plugin) can post messages to scene objects from
    // any thread. Messages go to `queue` until another queue is bound. False when the class or the
    // method is missing.
    bool bindMessageSender(std::string_view className, std::shared_ptr<MessageQueue> queue) const;

private:
    JNIEnv_* env() const;
    enum class Result { Void, Boolean, Int32, Text, Object };
    struct Call;
    bool invoke(const JavaObject& target, std::string_view method, JavaArgs args, Result result, Call& out) const;
    JavaObject globalRef(JNIEnv_* env, _jobject* local) const;

    JavaVM_* _vm = nullptr;
};

// The process's Java VM: set once by the platform layer that owns it (Android start-up, test set-up).
void setProcessVM(JavaVM_* vm);
JavaVM_* processVM();

}  // namespace java
}  // namespace engine
