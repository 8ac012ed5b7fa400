#include "platform/AndroidHaptics.h"

#include "engine/java_bridge.h"
#include "platform/AndroidActivity.h"

void installAndroidVibrator(engine::Platform& platform) {
    platform.setVibrator([](const engine::Platform::Vibration& v) {
        const engine::java::Bridge bridge = engine::java::Bridge::process();
        const engine::java::JavaObject activity = currentActivity(bridge);
        if (!activity) return;  // no activity yet, or gone: a buzz is not worth a warning
        bridge.callVoid(activity, "vibrate", {engine::java::JavaArg::int32(v.milliseconds)});
    });
}
