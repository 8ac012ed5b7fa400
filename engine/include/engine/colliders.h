#pragma once
// Colliders: the shapes of objects. A solid collider belongs to the nearest rigid body among its
// object and its ancestors; without one it is static (game code may still move it, and the physics
// follows). A trigger ("isTrigger") never pushes anything; it reports the colliders that enter it.
// Contacts need a rigid body on at least one side: two static colliders never meet.
//
// Authored fields: "isTrigger", "center" (local offset); BoxCollider "size"; SphereCollider "radius";
// CapsuleCollider "radius", "height" (end to end) and "direction" (0 = x, 1 = y, 2 = z).
// Sizes are multiplied by the object's scale.
#include <cstddef>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

namespace physics_detail {
class BulletScene;
struct Record;
}  // namespace physics_detail

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size{1.0f};      // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int axis = 1;         // capsule
};

class Collider : public Behaviour {
public:
    bool isTrigger() const { return _isTrigger; }
    void setTrigger(bool trigger);
    const Vec3& center() const { return _center; }
    void setCenter(const Vec3& local);
    virtual ColliderShape shape() const = 0;

protected:
    static void reflectCollider(TypeBuilder& t);
    void onEnable() override;
    void onDisable() override;
    void shapeChanged();

private:
    friend class physics_detail::BulletScene;
    bool _isTrigger = false;
    Vec3 _center{0.0f};
    // Kept by the physics scene, so that it finds what it made for a collider without a search.
    physics_detail::Record* _record = nullptr;  // its own collision object (none while a body's part)
    std::size_t _listSlot = 0;                  // its place in the scene's list of colliders
    bool _listed = false;
};

class BoxCollider final : public Collider {
    ENGINE_BEHAVIOUR(BoxCollider)

public:
    static void reflect(TypeBuilder& t);
    const Vec3& size() const { return _size; }
    void setSize(const Vec3& size);
    ColliderShape shape() const override;

private:
    Vec3 _size{1.0f};
};

class SphereCollider final : public Collider {
    ENGINE_BEHAVIOUR(SphereCollider)

public:
    static void reflect(TypeBuilder& t);
    float radius() const { return _radius; }
    void setRadius(float radius);
    ColliderShape shape() const override;

private:
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider {
    ENGINE_BEHAVIOUR(CapsuleCollider)

public:
    static void reflect(TypeBuilder& t);
    float radius() const { return _radius; }
    float height() const { return _height; }
    int direction() const { return _direction; }
    void setRadius(float radius);
    void setHeight(float height);
    void setDirection(int axis);
    ColliderShape shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
