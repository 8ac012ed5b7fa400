#pragma once
// Vector types of the engine: glm underneath, with the few helpers game code needs.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// A half-line in world space; direction need not be normalised.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

// The turn by `radians` about a unit `axis` (glm::angleAxis), through the portable sine and cosine.
Quat angleAxis(float radians, const Vec3& axis);

// Rotation from Euler angles in degrees, applied in the order z, x, y (yaw last), as the scene files author them.
Quat quatFromEulerDegrees(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), the inverse of quatFromEulerDegrees.
Vec3 eulerDegreesFromQuat(const Quat& q);
// eulerDegreesFromQuat(q).y, bit for bit, without working out the other two.
float yawDegreesFromQuat(const Quat& q);

inline bool isFinite(float v) {
    return v - v == 0.0f;
}
// One test for all the components, without a branch for each: a NaN in any difference carries through the sum.
inline bool isFinite(const Vec3& v) {
    return (v.x - v.x) + (v.y - v.y) + (v.z - v.z) == 0.0f;
}
inline bool isFinite(const Quat& q) {
    return (q.x - q.x) + (q.y - q.y) + (q.z - q.z) + (q.w - q.w) == 0.0f;
}

// Moves current toward target by at most maxDelta.
inline float moveTowards(float current, float target, float maxDelta) {
    if (target - current > maxDelta) return current + maxDelta;
    if (current - target > maxDelta) return current - maxDelta;
    return target;
}

}  // namespace engine
