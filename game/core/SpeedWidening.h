#pragma once
// A sense of speed: the run camera's lens widens a little as the skater speeds up, from nothing at
// its lowest speed to `_extraDegrees` at its highest, easing over `_easeSeconds` so that a change
// of speed (a fall) reads as a breath rather than a jump. Only the projection widens: the camera's
// pose and its fitted field of view stay as the camera rig and the viewport fit set them.
#include "engine/behaviour.h"

class SpeedWidening : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SpeedWidening)
public:
    static void reflect(engine::TypeBuilder& t);

    float widening() const { return _widening; }

protected:
    void onLateUpdate() override;

private:
    float _extraDegrees = 0.0f;
    float _easeSeconds = 0.0f;  // 0: at once
    float _widening = 0.0f;
};
