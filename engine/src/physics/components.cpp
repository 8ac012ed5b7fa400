/*
 * Checks and stores what game code sets on rigid bodies, colliders and wheels, and passes the
 * consequences to the BulletScene of the component's world. Numbers that are not acceptable are
 * logged and leave the old value in place. An accepted body or collider setting is stored first,
 * then the scene is told to rebuild from it, but only while the component is active and enabled.
 * Enabling adds a component to the scene and disabling removes it, so a setting stored in between
 * is picked up with the next enable. Velocities and wheel values are stored without a rebuild.
 */
#include <string>

#include "engine/colliders.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/wheel.h"
#include "physics/bullet_scene.h"

namespace engine {
namespace {

// Null when the world has no PhysicsSystem. Callers test for that, so components still keep their
// values in such a world.
physics_detail::BulletScene* sceneOf(const Behaviour& b) {
    PhysicsSystem* p = b.world().system<PhysicsSystem>();
    return p ? &p->scene() : nullptr;
}

bool refuse(const Behaviour& b, const char* what) {
    log::error("Physics: refused " + std::string(what) + " on '" + b.object().name() + "' that is not finite");
    return false;
}

// Both tests are needed: infinity passes v > 0, and only isFinite stops it. Zero is refused too.
bool acceptPositive(const Behaviour& b, float v, const char* what) {
    if (isFinite(v) && v > 0.0f) return true;
    log::error("Physics: refused " + std::string(what) + " " + std::to_string(v) + " on '" + b.object().name() +
               "'; it must be above 0");
    return false;
}

}  // namespace

// Rigidbody

void Rigidbody::reflect(TypeBuilder& t) {
    // Reflection binds the fields themselves, so a value that arrives this way does not pass
    // through the setters or their checks.
    t.field("mass", &Rigidbody::_mass);
    t.field("isKinematic", &Rigidbody::_isKinematic);
    t.field("useGravity", &Rigidbody::_useGravity);
    t.field("centerOfMass", &Rigidbody::_centerOfMass);
    t.field("freezeRotationX", &Rigidbody::_freezeRotation0);
    t.field("freezeRotationY", &Rigidbody::_freezeRotation1);
    t.field("freezeRotationZ", &Rigidbody::_freezeRotation2);
    t.field("freezePositionX", &Rigidbody::_freezePosition0);
    t.field("freezePositionY", &Rigidbody::_freezePosition1);
    t.field("freezePositionZ", &Rigidbody::_freezePosition2);
}

// Unlike the mass, a velocity needs no rebuild: it is kept with a flag that it was set, and the
// world is told that its scene changed.
void Rigidbody::setVelocity(const Vec3& v) {
    if (!isFinite(v)) return (void)refuse(*this, "a velocity");
    _velocity = v;
    _velocityChanged = true;
    world().noteSceneChange();
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!isFinite(w)) return (void)refuse(*this, "an angular velocity");
    _angularVelocity = w;
    _velocityChanged = true;
    world().noteSceneChange();
}

void Rigidbody::setMass(float mass) {
    if (!acceptPositive(*this, mass, "mass")) return;
    _mass = mass;
    settingsChanged();
}

// Setting the same value again returns early, so repeating the call every frame does not ask for a
// rebuild each time.
void Rigidbody::setKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    settingsChanged();
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    if (!isFinite(local)) return (void)refuse(*this, "a centre of mass");
    _centerOfMass = local;
    settingsChanged();
}

// Replaces all three axes at once: to change one, pass the current values of the other two.
void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
    _freezeRotation0 = x;
    _freezeRotation1 = y;
    _freezeRotation2 = z;
    settingsChanged();
}

void Rigidbody::setFreezePosition(bool x, bool y, bool z) {
    _freezePosition0 = x;
    _freezePosition1 = y;
    _freezePosition2 = z;
    settingsChanged();
}

// A disabled body is not registered with the scene, so there is nothing to rebuild; onEnable adds
// it later with the fields as they then stand.
void Rigidbody::settingsChanged() {
    if (auto* s = sceneOf(*this); s && isActiveAndEnabled()) s->changed(*this);
}

void Rigidbody::onEnable() {
    if (auto* s = sceneOf(*this)) s->add(*this);
}

void Rigidbody::onDisable() {
    if (auto* s = sceneOf(*this)) s->remove(*this);
}

// Colliders

void Collider::reflectCollider(TypeBuilder& t) {
    // Shared by the box, sphere and capsule, whose reflect calls this before adding its own
    // dimensions.
    t.field("isTrigger", &Collider::_isTrigger);
    t.field("center", &Collider::_center);
}

// A trigger gets a record of its own, while a solid collider joins its body's compound or stands
// alone, so the switch changes more than a flag in the scene.
void Collider::setTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& local) {
    if (!isFinite(local)) return (void)refuse(*this, "a collider centre");
    _center = local;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (auto* s = sceneOf(*this); s && isActiveAndEnabled()) s->changed(*this);
}

void Collider::onEnable() {
    if (auto* s = sceneOf(*this)) s->add(*this);
}

void Collider::onDisable() {
    if (auto* s = sceneOf(*this)) s->remove(*this);
}

void BoxCollider::reflect(TypeBuilder& t) {
    reflectCollider(t);
    t.field("size", &BoxCollider::_size);
}

// One bad side refuses the whole size: (1, 0, 2) leaves all of _size as it was.
void BoxCollider::setSize(const Vec3& size) {
    if (!isFinite(size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        log::error("Physics: refused a box size on '" + object().name() + "'; every side must be above 0");
        return;
    }
    _size = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    return {ColliderShape::Kind::Box, _size, 0.0f, 0.0f, 1};
}

void SphereCollider::reflect(TypeBuilder& t) {
    reflectCollider(t);
    t.field("radius", &SphereCollider::_radius);
}

void SphereCollider::setRadius(float radius) {
    if (!acceptPositive(*this, radius, "radius")) return;
    _radius = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    return {ColliderShape::Kind::Sphere, Vec3(0.0f), _radius, 0.0f, 1};
}

void CapsuleCollider::reflect(TypeBuilder& t) {
    reflectCollider(t);
    t.field("radius", &CapsuleCollider::_radius);
    t.field("height", &CapsuleCollider::_height);
    t.field("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::setRadius(float radius) {
    if (!acceptPositive(*this, radius, "radius")) return;
    _radius = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!acceptPositive(*this, height, "height")) return;
    _height = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        log::error("Physics: refused capsule direction " + std::to_string(axis) + " on '" + object().name() +
                   "'; it is 0 (x), 1 (y) or 2 (z)");
        return;
    }
    _direction = axis;
    shapeChanged();
}

// The range is tested again because reflection can set _direction past setDirection. A 3 logs a
// warning on each call and yields axis 1, while the field keeps its 3.
ColliderShape CapsuleCollider::shape() const {
    if (_direction < 0 || _direction > 2)
        log::warning("Physics: capsule on '" + object().name() + "' has direction " + std::to_string(_direction) +
                     "; using 1 (y)");
    return {ColliderShape::Kind::Capsule, Vec3(0.0f), _radius, _height,
            _direction < 0 || _direction > 2 ? 1 : _direction};
}

// Wheel

void Wheel::reflect(TypeBuilder& t) {
    t.field("steerAngle", &Wheel::_steerAngle);
    t.field("grip", &Wheel::_grip);
}

// An angle beyond the limit is accepted and clamped, not refused. The finite test comes first
// because std::clamp would let NaN through.
void Wheel::setSteerAngle(float degrees) {
    if (!isFinite(degrees)) return (void)refuse(*this, "a steering angle");
    _steerAngle = std::clamp(degrees, -kMaxSteerAngle, kMaxSteerAngle);
}

// Zero is allowed here, unlike for a mass or a radius.
void Wheel::setGrip(float perSecond) {
    if (!isFinite(perSecond) || perSecond < 0.0f) {
        log::error("Physics: refused grip " + std::to_string(perSecond) + " on '" + object().name() + "'");
        return;
    }
    _grip = perSecond;
}

void Wheel::onEnable() {
    if (auto* s = sceneOf(*this)) s->add(*this);
}

void Wheel::onDisable() {
    if (auto* s = sceneOf(*this)) s->remove(*this);
}

}  // namespace engine
