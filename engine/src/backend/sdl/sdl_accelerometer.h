#pragma once
// The device's accelerometer through SDL's sensor API, in the units the game reads (engine/input.h):
// g, for a phone held in portrait (the only orientation the game has), x to the right, y up the
// screen, z out of the screen towards the player, and reading what a phone's gravity-sensing API
// reads: lying face up on a table, (0, 0, -1). SDL reports the reaction to gravity in m/s² on the
// same axes (face up: (0, 0, +9.81)), so the reading is negated and scaled.
#include <optional>

#include "engine/math.h"

struct _SDL_Sensor;

namespace engine {

// SDL's reading (m/s², x right, y up, z out of the screen) as the engine's acceleration in g.
Vec3 accelerationFromSensor(const float metresPerSecondSquared[3]);

class SdlAccelerometer {
public:
    // Opens the first accelerometer. Without one the game says once in its log that tilt is
    // unavailable; steering then goes through the buttons (and a desktop's keys).
    SdlAccelerometer();
    ~SdlAccelerometer();
    SdlAccelerometer(const SdlAccelerometer&) = delete;
    SdlAccelerometer& operator=(const SdlAccelerometer&) = delete;

    bool available() const { return _sensor != nullptr; }
    // The latest reading; nothing without a sensor or when the read fails.
    std::optional<Vec3> read() const;

private:
    _SDL_Sensor* _sensor = nullptr;
    bool _started = false;  // SDL's sensors are running
};

}  // namespace engine
