#pragma once
// The running Android activity, as the engine's Java player class holds it (static "currentActivity").
#include <string_view>

#include "engine/java_bridge.h"

inline constexpr std::string_view kEnginePlayerClass = "com.tarmiro.engine.EnginePlayer";
inline constexpr const char* kActivityClass = "android.app.Activity";

inline engine::java::JavaObject currentActivity(const engine::java::Bridge& bridge) {
    return bridge.staticObjectField(kEnginePlayerClass, "currentActivity", kActivityClass);
}
