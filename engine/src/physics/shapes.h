#pragma once
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/colliders.h"

namespace engine::physics_detail {

// The Bullet shape of a collider at the given world scale. Sizes that are not positive and finite
// are logged and replaced by a small one, so that Bullet never sees a degenerate shape.
std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, const Vec3& scale);

}  // namespace engine::physics_detail
