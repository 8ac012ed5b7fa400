#include "support/test_jvm.h"

#include <jni.h>

#include <cstdlib>
#include <string>

#include "engine/java_bridge.h"

namespace testing_support {

JavaVM* testJavaVM() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + TARMIRO_TEST_JAR;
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
        return created;
    }();
    return vm;
}

}  // namespace testing_support
