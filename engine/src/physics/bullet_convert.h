/*
 * Copies components between the two libraries' vectors, rotations and transforms, changing neither
 * axes nor units.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "engine/math.h"

namespace engine::physics_detail {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const Quat& q) {
    // Bullet takes w last and Quat takes it first, hence the reordering here and in toQuat.
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 toVec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

}  // namespace engine::physics_detail
