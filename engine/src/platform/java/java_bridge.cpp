/*
 * Lets C++ create Java objects, read static fields and call methods through JNI. The typed call
 * methods all go through invoke, which builds the method's signature from the arguments and the
 * wanted result, looks the method up on the target's class and stores the result in a Call. Each
 * operation first asks env() for the current thread's environment, which attaches the thread if
 * needed. Objects handed out hold global references, so they outlive the call that produced them.
 * Failures come back as false, nullopt or an empty object.
 */
#include "engine/java_bridge.h"

#include <jni.h>

#include <atomic>
#include <vector>

#include "engine/log.h"
#include "platform/java/java_support.h"

namespace engine::java {

using detail::failed;
using detail::internalName;
using detail::LocalRef;

namespace {

// Atomic because one thread may set it while others read it. While it is null, a Bridge from
// process() gets no environment and its calls fail.
std::atomic<JavaVM*> g_processVM{nullptr};

// A thread the bridge attached stays attached while it lives and is detached as it exits: Android
// aborts a thread that exits attached, and a JVM waits at its end for every attached thread.
class AttachedThread {
public:
    // Runs at thread exit, since the one instance per thread is thread_local in Bridge::env.
    ~AttachedThread() {
        if (_vm) _vm->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { _vm = vm; }

private:
    JavaVM* _vm = nullptr;
};

// Only an object needs objectType; the other kinds have a fixed JNI signature and ignore it.
std::string typeSignature(const JavaArg::Kind kind, const std::string& objectType) {
    switch (kind) {
        case JavaArg::Kind::Text:
            return "Ljava/lang/String;";
        case JavaArg::Kind::Boolean:
            return "Z";
        case JavaArg::Kind::Int32:
            return "I";
        case JavaArg::Kind::Object:
            return "L" + internalName(objectType) + ";";
    }
    return {};
}

}  // namespace

void setProcessVM(JavaVM* vm) {
    g_processVM = vm;
}
JavaVM* processVM() {
    return g_processVM;
}

// The VM is read at this moment, so a Bridge taken before setProcessVM does not pick up the VM set
// later.
Bridge Bridge::process() {
    return Bridge(g_processVM);
}

JavaArg JavaArg::text(std::string value) {
    JavaArg a;
    a._kind = Kind::Text;
    a._text = std::move(value);
    return a;
}

JavaArg JavaArg::boolean(bool value) {
    JavaArg a;
    a._kind = Kind::Boolean;
    a._boolean = value;
    return a;
}

JavaArg JavaArg::int32(std::int32_t value) {
    JavaArg a;
    a._kind = Kind::Int32;
    a._int32 = value;
    return a;
}

// _text holds the type name here, not a value. It must be the parameter type the Java method
// declares, even if the object is of a subclass, because JNI matches signatures exactly.
JavaArg JavaArg::object(JavaObject value, std::string typeName) {
    JavaArg a;
    a._kind = Kind::Object;
    a._object = std::move(value);
    a._text = std::move(typeName);
    return a;
}

// A JNIEnv belongs to one thread, so it is asked for anew each time and must not be handed to
// another thread.
JNIEnv* Bridge::env() const {
    if (!_vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED) {
        // The NDK's jni.h takes the environment's own type, the JDK's a void**.
#if defined(__ANDROID__)
        const jint attached = _vm->AttachCurrentThread(&env, nullptr);
#else
        const jint attached = _vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
        if (attached == JNI_OK) {
            // Reached only when this function did the attaching. Java's own threads, and those
            // attached elsewhere, return at JNI_OK above and are not detached by the bridge.
            thread_local AttachedThread thread;
            thread.attachedTo(_vm);
            return env;
        }
    }
    log::error("Java: this thread cannot reach the Java VM");
    return nullptr;
}

// Copies of the returned object share one global reference, which the last of them deletes. A null
// local, or a failed NewGlobalRef, gives an empty object.
JavaObject Bridge::globalRef(JNIEnv* env, jobject local) const {
    JavaObject out;
    if (!local) return out;
    jobject global = env->NewGlobalRef(local);
    if (!global) return out;
    // The deleter keeps the VM rather than this, as the object may outlive the Bridge. It also
    // asks for an environment of its own, because the last copy may go on a different thread.
    JavaVM* vm = _vm;
    out._ref = std::shared_ptr<_jobject>(global, [vm](jobject ref) {
        if (JNIEnv* e = Bridge(vm).env()) e->DeleteGlobalRef(ref);
    });
    return out;
}

// Works only for a class with a constructor that takes no arguments, as the signature "()V" says.
JavaObject Bridge::newObject(std::string_view className) const {
    JNIEnv* env = this->env();
    if (!env) return {};
    const std::string context = "new " + std::string(className);
    LocalRef<jclass> cls(env, env->FindClass(internalName(className).c_str()));
    if (failed(env, context) || !cls) return {};
    const jmethodID constructor = env->GetMethodID(cls.get(), "<init>", "()V");
    if (failed(env, context) || !constructor) return {};
    LocalRef<jobject> instance(env, env->NewObject(cls.get(), constructor));
    if (failed(env, context)) return {};
    return globalRef(env, instance.get());
}

// typeName must be the field's declared type, since the lookup matches it exactly. A field holding
// null gives an empty object, just as a failure does.
JavaObject Bridge::staticObjectField(std::string_view className, std::string_view field,
                                     std::string_view typeName) const {
    JNIEnv* env = this->env();
    if (!env) return {};
    const std::string context = std::string(className) + "." + std::string(field);
    LocalRef<jclass> cls(env, env->FindClass(internalName(className).c_str()));
    if (failed(env, context) || !cls) return {};
    const std::string signature = "L" + internalName(typeName) + ";";
    const jfieldID id = env->GetStaticFieldID(cls.get(), std::string(field).c_str(), signature.c_str());
    if (failed(env, context) || !id) return {};
    LocalRef<jobject> value(env, env->GetStaticObjectField(cls.get(), id));
    if (failed(env, context)) return {};
    return globalRef(env, value.get());
}

// Carries what invoke produces; only the member that matches the requested Result is filled, the
// others keep their defaults.
struct Bridge::Call {
    bool boolean = false;
    std::int32_t int32 = 0;
    std::optional<std::string> text;
    std::string objectType;  // in: the declared result type of an object call
    JavaObject object;
};

// A boolean and an int argument with a Boolean result give the signature "(ZI)Z". True means the
// method ran without throwing; a Text or Object result may still be empty then, because Java
// returned null.
bool Bridge::invoke(const JavaObject& target, std::string_view method, JavaArgs args, Result result, Call& out) const {
    if (!target) return false;
    JNIEnv* env = this->env();
    if (!env) return false;
    const std::string context = "call " + std::string(method);

    // Text arguments become Java strings that live until the call has returned.
    std::vector<jvalue> values;
    // Kept apart from values so that exactly the references made here are released at the end, not
    // those of the caller's objects.
    std::vector<jstring> strings;
    std::string signature = "(";
    bool ready = true;
    for (const JavaArg& a : args) {
        signature += typeSignature(a._kind, a._text);
        jvalue v{};
        switch (a._kind) {
            case JavaArg::Kind::Text:
                v.l = env->NewStringUTF(a._text.c_str());
                // The loop goes on after a failure, but ready stops the call; the null pushed
                // below is skipped at release.
                if (failed(env, context) || !v.l) ready = false;
                // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast): JNI made it from a string
                strings.push_back(static_cast<jstring>(v.l));
                break;
            case JavaArg::Kind::Boolean:
                v.z = a._boolean ? JNI_TRUE : JNI_FALSE;
                break;
            case JavaArg::Kind::Int32:
                v.i = a._int32;
                break;
            case JavaArg::Kind::Object:
                v.l = a._object.get();
                break;
        }
        values.push_back(v);
    }
    // Indexed by the value of Result, so Void, Boolean, Int32 and Text must stay 0 to 3 in that
    // order. Object is handled before the table is used.
    static constexpr const char* kResultSignature[] = {"V", "Z", "I", "Ljava/lang/String;"};
    signature += ")";
    signature += result == Result::Object ? "L" + internalName(out.objectType) + ";"
                                          : std::string(kResultSignature[static_cast<int>(result)]);

    bool done = false;
    if (ready) {
        // Looked up on the target's runtime class, so inherited methods are found too. The result
        // type is part of the signature: asking for a Boolean from a method that returns int finds
        // nothing.
        LocalRef<jclass> cls(env, env->GetObjectClass(target.get()));
        const jmethodID id = env->GetMethodID(cls.get(), std::string(method).c_str(), signature.c_str());
        if (!failed(env, context + " " + signature) && id) {
            const jvalue* a = values.data();
            switch (result) {
                case Result::Void:
                    env->CallVoidMethodA(target.get(), id, a);
                    break;
                case Result::Boolean:
                    out.boolean = env->CallBooleanMethodA(target.get(), id, a) == JNI_TRUE;
                    break;
                case Result::Int32:
                    out.int32 = env->CallIntMethodA(target.get(), id, a);
                    break;
                case Result::Text: {
                    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast): the method returns a String
                    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethodA(target.get(), id, a)));
                    // With an exception pending, most JNI functions may not be called, so the
                    // result is converted only after this check.
                    if (!env->ExceptionCheck() && text) out.text = detail::toText(env, text.get());
                    break;
                }
                case Result::Object: {
                    LocalRef<jobject> value(env, env->CallObjectMethodA(target.get(), id, a));
                    if (!env->ExceptionCheck()) out.object = globalRef(env, value.get());
                    break;
                }
            }
            // One check covers all the cases above. A value stored by a call that threw means
            // nothing, and the callers read it only when invoke returns true.
            done = !failed(env, context);
        }
    }
    // Done whether or not the call was made. A thread that never returns to Java would otherwise
    // pile up local references until it detaches.
    for (jstring s : strings)
        if (s) env->DeleteLocalRef(s);
    return done;
}

bool Bridge::callVoid(const JavaObject& target, std::string_view method, JavaArgs args) const {
    Call out;
    return invoke(target, method, args, Result::Void, out);
}

// nullopt means the call failed, which keeps it distinct from a method that returned false.
std::optional<bool> Bridge::callBoolean(const JavaObject& target, std::string_view method, JavaArgs args) const {
    Call out;
    if (!invoke(target, method, args, Result::Boolean, out)) return std::nullopt;
    return out.boolean;
}

std::optional<std::int32_t> Bridge::callInt32(const JavaObject& target, std::string_view method, JavaArgs args) const {
    Call out;
    if (!invoke(target, method, args, Result::Int32, out)) return std::nullopt;
    return out.int32;
}

JavaObject Bridge::callObject(const JavaObject& target, std::string_view method, std::string_view resultType,
                              JavaArgs args) const {
    Call out;
    // Set before invoke, which builds the signature's result part from it.
    out.objectType = std::string(resultType);
    if (!invoke(target, method, args, Result::Object, out)) return {};
    return out.object;
}

// nullopt stands for a failed call as well as for a Java null.
std::optional<std::string> Bridge::callText(const JavaObject& target, std::string_view method, JavaArgs args) const {
    Call out;
    if (!invoke(target, method, args, Result::Text, out)) return std::nullopt;
    return out.text;
}

}  // namespace engine::java
