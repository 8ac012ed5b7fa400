#pragma once
// A steerable wheel on a child of a dynamic rigid body. A steered wheel turns the body's forward
// motion into sideways motion without turning the body: each physics step the body's sideways
// speed (along its right axis) moves toward forwardSpeed × tan(steerAngle), closing the gap at the
// rate "grip" (per second; 10 closes about 15 % of the gap per 1/60 s step). Several wheels on one
// body each pull in turn. A positive angle steers to the body's right. Wheels have no suspension and
// act whether or not they touch the ground.
//
// Authored fields: "steerAngle" (degrees, within ±80), "grip" (per second, ≥ 0).
#include "engine/behaviour.h"

namespace engine {

class Wheel final : public Behaviour {
    ENGINE_BEHAVIOUR(Wheel)

public:
    static constexpr float kMaxSteerAngle = 80.0f;
    static void reflect(TypeBuilder& t);

    float steerAngle() const { return _steerAngle; }
    void setSteerAngle(float degrees);
    float grip() const { return _grip; }
    void setGrip(float perSecond);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float _steerAngle = 0.0f;
    float _grip = 10.0f;
};

}  // namespace engine
