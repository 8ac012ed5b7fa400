/*
 * Makes a Bullet shape from a collider's own dimensions multiplied by its world scale, passing box
 * sizes and radii through checked() on the way.
 */
#include "physics/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/object.h"

namespace engine::physics_detail {
namespace {

constexpr float kSmallest = 0.001f;

// NaN, infinity, zero and negative values all fail this test and become kSmallest.
float checked(float v, const Collider& c, const char* what) {
    if (isFinite(v) && v >= kSmallest) return v;
    log::warning("Physics: collider on '" + c.object().name() + "' has " + what + " " + std::to_string(v) + "; using " +
                 std::to_string(kSmallest));
    return kSmallest;
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, const Vec3& scale) {
    const ColliderShape s = collider.shape();
    // A mirrored object has a negative scale but the same size.
    const Vec3 k = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half(checked(s.size.x * k.x, collider, "size x") * 0.5f,
                            checked(s.size.y * k.y, collider, "size y") * 0.5f,
                            checked(s.size.z * k.z, collider, "size z") * 0.5f);
            auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            // Bullet's margin lies inside the box, so it may not exceed the thinnest half: halves
            // of 0.5, 0.01 and 0.5 get 0.01.
            box->setMargin(std::min({0.04f, half.x, half.y, half.z}));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 3)
            // becomes 1.5.
            return std::make_unique<btSphereShape>(checked(s.radius * std::max({k.x, k.y, k.z}), collider, "radius"));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.axis, 0, 2);
            // The two axes across the capsule; for axis 1 they are 2 and 0.
            const float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
            const float radius = checked(s.radius * across, collider, "radius");
            // Bullet's height is the straight part between the two half spheres.
            const float straight = std::max(0.0f, s.height * k[axis] - 2.0f * radius);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
            return std::make_unique<btCapsuleShape>(radius, straight);
        }
    }
    return std::make_unique<btSphereShape>(kSmallest);
}

}  // namespace engine::physics_detail
