#pragma once
// What the phone's system tells the game from the activity's own thread: the insets the screen keeps
// clear (display cutout, system bars) and whether the game holds the audio focus. The activity reports
// them through the engine player's native methods as they change; the frame loop takes them on the
// main thread before a step.
#include <optional>

#include "engine/input.h"

namespace engine::java {

struct DeviceReport {
    std::optional<SafeInsets> insets;  // in the window's pixels
    std::optional<bool> audioFocus;
};

void reportSafeInsets(const SafeInsets& insets);
void reportAudioFocus(bool held);
// What was reported since the last call: each kind's latest value, or nothing.
DeviceReport takeDeviceReport();

}  // namespace engine::java
