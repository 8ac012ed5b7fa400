#include "bot/LaneSteering.h"

#include <algorithm>
#include <cmath>

#include "core/GuiHud.h"
#include "engine/portable_math.h"

namespace {
constexpr float kButtonTilt = 0.5f;  // twice this is exactly 1, which the skater reads as a button
constexpr float kRadiansToDegrees = 57.29578f;
}  // namespace

float tiltToward(const SkaterHandling& handling, const LaneSteering& steering, float laneX, float x, float forward) {
    const float dx = laneX - x;
    if (std::fabs(dx) <= steering.settle || handling.degreesPerAxis <= 0.0f) return 0.0f;
    const float speed = std::max(forward, 1.0f);
    const float limit = handling.maxWheelAngle / ((speed - handling.minVelocity) * 0.05f + 1.0f);
    const float wantedSideways = steering.gain * dx;
    const float angle = std::clamp(engine::portable::atan2(wantedSideways, speed) * kRadiansToDegrees, -limit, limit);
    float tilt = angle / (GuiHud::cTiltFactor * handling.degreesPerAxis);
    tilt = std::clamp(tilt, -steering.maxTilt, steering.maxTilt);
    // The smallest tilt the HUD reads, for the last bit of the way.
    const float least = GuiHud::cTiltDeadZone + 0.005f;
    if (std::fabs(tilt) < least) tilt = std::copysign(least, dx);
    if (std::fabs(std::fabs(tilt) - kButtonTilt) < 0.002f) tilt = std::copysign(kButtonTilt + 0.002f, tilt);
    return tilt;
}
