#pragma once
// How a player tilts the phone to bring the skater to a lane and hold it there. A tilt of t (in g)
// beyond the HUD's dead zone sets the wheels to 2 t × acceleration × 0.125 degrees at once, within the
// skater's speed limit; the wheels then turn the forward speed into sideways speed. The tilt asked for
// is the one whose wheel angle gives a sideways speed that closes the gap to the lane, never the
// exact 0.5 g that the HUD would read as a held button.
struct SkaterHandling {
    float degreesPerAxis = 0.0f;  // wheel degrees per unit of steering axis (acceleration × 0.125)
    float maxWheelAngle = 0.0f;   // at the lowest speed
    float minVelocity = 0.0f;
};

struct LaneSteering {
    float gain = 5.0f;     // sideways units per second asked for per unit of distance to the lane
    float maxTilt = 1.0f;  // how far the phone may be tilted, in g
    float settle = 0.04f;  // within this of the lane, the wheels straighten
};

// The accelerometer x that steers toward `laneX` from `x`, at forward speed `forward`.
float tiltToward(const SkaterHandling& handling, const LaneSteering& steering, float laneX, float x, float forward);
