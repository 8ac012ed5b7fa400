#pragma once
// The phone's vibrator behind the engine's Platform::vibrate, through the Java bridge: the game's
// activity has a method "vibrate" taking the milliseconds (a phone's vibrator has one strength).
#include "engine/platform.h"

void installAndroidVibrator(engine::Platform& platform);
