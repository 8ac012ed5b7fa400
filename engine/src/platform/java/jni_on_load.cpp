// The JVM calls this when it loads the game's native library (on Android, SDL's activity loads
// libmain.so): the VM becomes the process's, which the Java bridge and everything over it use.
#include <jni.h>

#include "engine/java_bridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::java::setProcessVM(vm);
    return JNI_VERSION_1_6;
}
