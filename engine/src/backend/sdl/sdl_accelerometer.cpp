/*
 * Reads tilt as a vector in g, from an SDL sensor or, in a browser build, from a reading the page
 * leaves on its Module object. The constructor starts SDL's sensor subsystem and opens a sensor,
 * and read() then polls whichever source exists. Both sources pass through accelerationFromSensor,
 * so callers see one convention.
 */
#include "backend/sdl/sdl_accelerometer.h"

#include <SDL.h>

#include "backend/sdl/sdl_library.h"

#include <string>

#include "engine/log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
// SDL has no sensors in a browser: the page keeps the latest reading of the phone's motion events
// (or of its stand-in, web/tarmiro-page.js), on SDL's axes and in SDL's units. False without one.
bool readBrowserMotion(float metresPerSecondSquared[3]) {
    // $0 is the array's byte address, while HEAPF32 is indexed in four-byte floats, hence the
    // shift by 2.
    return EM_ASM_INT(
               {
                   const reading = Module['tiltReading'];
                   if (!reading) return 0;
                   for (let i = 0; i < 3; ++i) HEAPF32[($0 >> 2) + i] = reading[i];
                   return 1;
               },
               metresPerSecondSquared) != 0;
}
constexpr const char* kNoSensorLine = "Input: tilt from the browser's motion events";
#else
constexpr const char* kNoSensorLine = "Input: no accelerometer; tilt is unavailable, the buttons steer";
#endif

}  // namespace

Vec3 accelerationFromSensor(const float metresPerSecondSquared[3]) {
    const float toG = -1.0f / SDL_STANDARD_GRAVITY;
    return {metresPerSecondSquared[0] * toG, metresPerSecondSquared[1] * toG, metresPerSecondSquared[2] * toG};
}

SdlAccelerometer::SdlAccelerometer() {
    std::string error;
    _started = loadSdl(error) && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (_started) {
        // A sensor that fails to open leaves _sensor null, so the loop goes on to the next
        // accelerometer.
        for (int i = 0; i < SDL_NumSensors() && !_sensor; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) _sensor = SDL_SensorOpen(i);
    }
    if (!_sensor) log::info(kNoSensorLine);
}

SdlAccelerometer::~SdlAccelerometer() {
    if (_sensor) SDL_SensorClose(_sensor);
    if (_started) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

std::optional<Vec3> SdlAccelerometer::read() const {
    float data[3] = {0.0f, 0.0f, 0.0f};
#if defined(__EMSCRIPTEN__)
    // available() stays false here even while readings arrive, so callers must test the returned
    // optional instead.
    if (!_sensor) return readBrowserMotion(data) ? std::optional(accelerationFromSensor(data)) : std::nullopt;
#endif
    if (!_sensor || SDL_SensorGetData(_sensor, data, 3) != 0) return std::nullopt;
    return accelerationFromSensor(data);
}

}  // namespace engine
