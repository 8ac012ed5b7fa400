#pragma once
// Comparisons of Bullet's numbers bit for bit: the shortcuts that must reach Bullet's exact results
// tell +0 from −0, where == does not.
#include <LinearMath/btTransform.h>

#include <bit>
#include <cstdint>

namespace engine::physics_detail {

inline bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The three components only: the fourth of a btVector3 is padding that Bullet leaves as it likes.
inline bool sameBits(const btVector3& a, const btVector3& b) {
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.z(), b.z());
}

inline bool sameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    return sameBits(a[0], b[0]) && sameBits(a[1], b[1]) && sameBits(a[2], b[2]);
}

inline bool sameBits(const btTransform& a, const btTransform& b) {
    return sameBits(a.getBasis(), b.getBasis()) && sameBits(a.getOrigin(), b.getOrigin());
}

inline bool isPositiveZero(const btVector3& v) {
    return sameBits(v, btVector3(0, 0, 0));
}

}  // namespace engine::physics_detail
