#include "engine/math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/portable_math.h"

namespace engine {
namespace {

float wrapDegrees(float d) {
    // fmod leaves anything within a turn as it is (angles from asin and atan2 always are): skip the call.
    float r = std::fabs(d) < 360.0f ? d : std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

// angleAxis, without the sine and cosine of a zero angle: the sine of a zero is that zero and its
// cosine is 1, exactly, so the turn is the same bit for bit. Most Euler angles have a zero or two.
Quat turnAbout(float radians, const Vec3& axis) {
    const float half = radians * 0.5f;
    if (half == 0.0f) return Quat(1.0f, axis * half);
    return angleAxis(radians, axis);
}

// The rotation matrix's entries that the Euler angles come from (see eulerDegreesFromQuat).
struct EulerSource {
    float sx;  // sine of x
    glm::mat3 m;
};

EulerSource eulerSource(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    return {-m[2][1], m};
}

// Away from x = ±90 degrees, where y and z stop being two angles.
bool clearOfGimbalLock(float sx) {
    return std::fabs(sx) < 0.99999f;
}

}  // namespace

Quat angleAxis(float radians, const Vec3& axis) {
    const float half = radians * 0.5f;
    return Quat(portable::cos(half), axis * portable::sin(half));
}

Quat quatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = turnAbout(r.x, Vec3(1, 0, 0));
    const Quat qy = turnAbout(r.y, Vec3(0, 1, 0));
    const Quat qz = turnAbout(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerDegreesFromQuat(const Quat& qIn) {
    // Inverse of qy * qx * qz: the rotation matrix's third column and second row give x and y, z.
    const auto [sx, m] = eulerSource(qIn);
    float x, y, z;
    if (clearOfGimbalLock(sx)) {
        x = portable::asin(sx);
        y = portable::atan2(m[2][0], m[2][2]);
        z = portable::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = portable::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

float yawDegreesFromQuat(const Quat& q) {
    const auto [sx, m] = eulerSource(q);
    const float y = clearOfGimbalLock(sx) ? portable::atan2(m[2][0], m[2][2]) : portable::atan2(-m[0][2], m[0][0]);
    return wrapDegrees(glm::degrees(y));
}

}  // namespace engine
