#include "platform/java/device_reports.h"

#include <jni.h>

#include <mutex>
#include <utility>

namespace engine::java {
namespace {

std::mutex g_reportMutex;
DeviceReport g_report;

}  // namespace

void reportSafeInsets(const SafeInsets& insets) {
    std::lock_guard lock(g_reportMutex);
    g_report.insets = insets;
}

void reportAudioFocus(bool held) {
    std::lock_guard lock(g_reportMutex);
    g_report.audioFocus = held;
}

DeviceReport takeDeviceReport() {
    std::lock_guard lock(g_reportMutex);
    return std::exchange(g_report, DeviceReport{});
}

}  // namespace engine::java

// The engine player's native methods (com.tarmiro.engine.EnginePlayer), found by the VM by their names.
// They live beside takeDeviceReport, which the frame loop calls, so the linker keeps them in libmain.so.
extern "C" JNIEXPORT void JNICALL Java_com_tarmiro_engine_EnginePlayer_setSafeInsets(JNIEnv* /*env*/, jclass /*cls*/,
                                                                                     jint top, jint bottom, jint left,
                                                                                     jint right) {
    engine::java::reportSafeInsets(
        {static_cast<float>(top), static_cast<float>(bottom), static_cast<float>(left), static_cast<float>(right)});
}

extern "C" JNIEXPORT void JNICALL Java_com_tarmiro_engine_EnginePlayer_setAudioFocus(JNIEnv* /*env*/, jclass /*cls*/,
                                                                                     jboolean held) {
    engine::java::reportAudioFocus(held == JNI_TRUE);
}
