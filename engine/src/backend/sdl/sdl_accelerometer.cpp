#include "backend/sdl/sdl_accelerometer.h"

#include <SDL.h>

#include "backend/sdl/sdl_library.h"

#include <string>

#include "engine/log.h"

namespace engine {

Vec3 accelerationFromSensor(const float metresPerSecondSquared[3]) {
    const float toG = -1.0f / SDL_STANDARD_GRAVITY;
    return {metresPerSecondSquared[0] * toG, metresPerSecondSquared[1] * toG, metresPerSecondSquared[2] * toG};
}

SdlAccelerometer::SdlAccelerometer() {
    std::string error;
    _started = loadSdl(error) && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (_started) {
        for (int i = 0; i < SDL_NumSensors() && !_sensor; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) _sensor = SDL_SensorOpen(i);
    }
    if (!_sensor) log::info("Input: no accelerometer; tilt is unavailable, the buttons steer");
}

SdlAccelerometer::~SdlAccelerometer() {
    if (_sensor) SDL_SensorClose(_sensor);
    if (_started) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

std::optional<Vec3> SdlAccelerometer::read() const {
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (!_sensor || SDL_SensorGetData(_sensor, data, 3) != 0) return std::nullopt;
    return accelerationFromSensor(data);
}

}  // namespace engine
