#pragma once
// The player's body in the run: a physics body on two steerable wheels that rolls forward faster
// with distance, steers within the street, jumps and ducks through animations, and goes down on
// its first collision.
#include <string>

#include "core/sAxis.h"
#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/wheel.h"
#include "market/eSkaterType.h"

class SoundManager;

class Skater : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Skater)
public:
    static void reflect(engine::TypeBuilder& t);

    virtual void reset(float pDistance);
    virtual float calcVelocity(float posZ) const;
    void setAxis(sAxis pAxis);
    virtual void setCollision(bool pBack);
    // A jump or a duck ends when its animation does: the clip's last frame raises "JumpEnd" or
    // "CrouchEnd" on the model, which AnimationEvents hands to these.
    void setJumpEnd();
    void setCrouchEnd();
    engine::Vec3 getColliderPosition() const;
    void playIdle();
    float getMinVelocity() const { return _minVeloxityZ; }
    float getMaxVelocity() const { return _maxVeloxityZ; }
    float getAccelerationX() const { return _accelerationX; }
    float getMaxWheelAngle() const { return _maxWheelAngle; }
    void playAnimation(std::string_view pAnimation);
    void playAnimation(float pDirection);

    bool isDown() const { return _colision; }
    bool isJumping() const { return _jump; }
    bool isCrouching() const { return _crouch; }
    float jumpTimer() const { return _jumpTimer; }
    const sAxis& axis() const { return _axis; }

    std::string _nombre;
    std::string _nombre2;
    eSkaterType _skaterType = eSkaterType::skater0;

protected:
    void onStart() override;
    void onUpdate() override;

    // Seconds after a take-off during which a duck is refused.
    virtual float jumpLock() const { return 0.6f; }
    // The digit of the second jump animation (the first is always "jump0").
    virtual int jumpDigit() const;
    // Whether this frame's steering input sets the lean ("velocityX"), given no jump or duck runs.
    virtual bool leansWithInput() const { return _axis.y == 0.0f; }
    virtual SoundManager* sound() const;

    engine::Handle<engine::Animator> _animation;
    engine::Handle<engine::Wheel> _trackF;
    engine::Handle<engine::Wheel> _trackR;
    engine::Handle<engine::Object> _collider;
    float _accelerationX = 0.0f;
    float _minVeloxityZ = 0.0f;
    float _maxVeloxityZ = 0.0f;
    float _maxWheelAngle = 0.0f;
    bool _colision = false;
    sAxis _axis;
    bool _jump = false;
    float _jumpTimer = 0.0f;
    bool _crouch = false;
    float _streetWidth = 0.0f;

private:
    void jumpStep();
    void duckStep();
    // At the street's edge with the wheels turned outward: holds the skater against the kerb.
    void holdAtKerb(float x, float half, float& angle, float& lateral) const;
};
