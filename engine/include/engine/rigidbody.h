#pragma once
// A rigid body on an object: dynamic (moved by the simulation) or kinematic (moved by game code and
// pushing dynamic bodies aside). Its shape is the compound of every solid collider on its object and
// on descendants that have no nearer rigid body of their own.
//
// Authored fields: "mass" (> 0), "isKinematic", "useGravity", "centerOfMass" (local offset; the
// body turns about the object's origin unless it is set), "freezeRotationX/Y/Z",
// "freezePositionX/Y/Z".
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

namespace physics_detail {
class BulletScene;
struct Record;
}  // namespace physics_detail

class Rigidbody final : public Behaviour {
    ENGINE_BEHAVIOUR(Rigidbody)

public:
    static void reflect(TypeBuilder& t);

    // World-space velocity: what the last physics step made of it, or what game code set since.
    const Vec3& velocity() const { return _velocity; }
    void setVelocity(const Vec3& v);
    const Vec3& angularVelocity() const { return _angularVelocity; }  // radians per second
    void setAngularVelocity(const Vec3& w);

    float mass() const { return _mass; }
    void setMass(float mass);
    bool isKinematic() const { return _isKinematic; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void setUseGravity(bool use);
    const Vec3& centerOfMass() const { return _centerOfMass; }
    void setCenterOfMass(const Vec3& local);
    void setFreezeRotation(bool x, bool y, bool z);
    void setFreezePosition(bool x, bool y, bool z);
    bool rotationFrozen(int axis) const {
        return axis == 0 ? _freezeRotation0 : axis == 1 ? _freezeRotation1 : _freezeRotation2;
    }
    bool positionFrozen(int axis) const {
        return axis == 0 ? _freezePosition0 : axis == 1 ? _freezePosition1 : _freezePosition2;
    }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class physics_detail::BulletScene;
    void settingsChanged();

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    Vec3 _centerOfMass{0.0f};
    // One field per axis, as they are authored.
    bool _freezeRotation0 = false, _freezeRotation1 = false, _freezeRotation2 = false;
    bool _freezePosition0 = false, _freezePosition1 = false, _freezePosition2 = false;
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
    bool _velocityChanged = false;  // game code set a velocity the simulation has not seen yet
    // Kept by the physics scene, so that it finds what it made for a body without a search.
    physics_detail::Record* _record = nullptr;
    bool _listed = false;  // among the scene's enabled bodies
};

}  // namespace engine
