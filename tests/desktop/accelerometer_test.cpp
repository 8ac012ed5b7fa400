// SDL's accelerometer reading (m/s², the reaction to gravity, x right, y up the screen, z out of it)
// becomes the engine's acceleration in g as a phone's gravity API reads it: face up (0, 0, -1), and
// tilting the right edge down steers right (+x).
#include <gtest/gtest.h>

#include <cmath>

#include "backend/sdl/sdl_accelerometer.h"
#include "engine/log.h"

TEST(Accelerometer, SensorAxesMapToThePortraitAccelerationInG) {
    const float g = 9.80665f;                                        // SDL_STANDARD_GRAVITY
    const float s = std::sin(0.5235988f), c = std::cos(0.5235988f);  // 30 degrees
    const struct {
        const char* pose;
        float sensor[3];
        engine::Vec3 expected;
    } cases[] = {
        {"lying face up", {0, 0, g}, {0, 0, -1}},
        {"lying face down", {0, 0, -g}, {0, 0, 1}},
        {"held upright in portrait", {0, g, 0}, {0, -1, 0}},
        {"upright, right edge 30 degrees down", {-g * s, g * c, 0}, {s, -c, 0}},
        {"upright, left edge 30 degrees down", {g * s, g * c, 0}, {-s, -c, 0}},
        {"face up, tipped towards the player", {0, g * s, g * c}, {0, -s, -c}},
    };
    for (const auto& k : cases) {
        const engine::Vec3 a = engine::accelerationFromSensor(k.sensor);
        EXPECT_NEAR(a.x, k.expected.x, 1e-5f) << k.pose;
        EXPECT_NEAR(a.y, k.expected.y, 1e-5f) << k.pose;
        EXPECT_NEAR(a.z, k.expected.z, 1e-5f) << k.pose;
    }
}

TEST(Accelerometer, WithoutASensorTheLogSaysOnceThatTiltIsUnavailable) {
    // This machine has no accelerometer (SDL's dummy sensor driver lists none).
    engine::LogCapture log;
    engine::SdlAccelerometer sensor;
    if (sensor.available()) GTEST_SKIP() << "this machine has an accelerometer";
    EXPECT_FALSE(sensor.read());
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.text.find("tilt is unavailable") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
