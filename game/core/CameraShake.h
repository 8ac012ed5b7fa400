#pragma once
// A jolt of the run's camera on a crash, drawn on top of the pose the camera rig sets every frame:
// the rig's placement stays as it is; only the drawn view moves (Camera::setShake). The shake waits
// out the hit-stop, then swings hard and dies away over its length of real time.
#include "engine/behaviour.h"

class CameraShake : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CameraShake)
public:
    static void reflect(engine::TypeBuilder& t);

    // Starts a shake after `delay` seconds, of `amplitude` world units at its strongest.
    void shake(float delay, float amplitude);
    bool shaking() const { return _age < _delay + _seconds; }

protected:
    void onLateUpdate() override;

private:
    float _seconds = 0.45f;     // how long a shake lasts, authored
    float _frequency = 17.0f;   // swings per second
    float _rollDegrees = 2.0f;  // roll at full amplitude of one unit
    float _delay = 0.0f;
    float _amplitude = 0.0f;
    float _age = 1e9f;  // seconds since the last shake began: none yet
};
