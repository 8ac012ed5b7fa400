/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and
 * converts between screen pixels and world space. onCreate repairs authored values and the setters
 * refuse bad ones, because the matrix code divides by them unchecked. projectionMatrix,
 * screenPointToRay and worldToScreenPoint each apply the field of view, lens zoom and lens shift
 * in their own way, so a change to one must be matched in the others. Shake enters the view matrix
 * alone: rays and screen points are computed from the unshaken transform.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/world.h"

namespace engine {
namespace {

bool positiveFinite(float v) {
    return isFinite(v) && v > 0.0f;
}

// A projection moved across the screen by a lens shift, in the viewport's units: the centre of the
// picture leaves the view's axis, the view itself stays where it is.
glm::mat4 shiftedBy(const glm::mat4& projection, Vec2 shift) {
    if (shift == Vec2(0.0f)) return projection;
    // Multiplying from the left moves clip space x and y by the shift times w, so after the
    // division by w the picture moves equally at every depth: a shift of 0.5 puts the view's axis
    // at -0.5.
    return glm::translate(glm::mat4(1.0f), Vec3(-shift.x, -shift.y, 0.0f)) * projection;
}

}  // namespace

void FieldTraits<CameraClear>::read(const Json& j, CameraClear& v, RefResolver&) {
    if (j == "sky")
        v = CameraClear::Sky;
    else if (j == "depth")
        v = CameraClear::DepthOnly;
    else
        throw AssetError("expected \"sky\" or \"depth\"");
}

Json FieldTraits<CameraClear>::write(CameraClear v) {
    return v == CameraClear::Sky ? "sky" : "depth";
}

void FieldTraits<ViewportRect>::read(const Json& j, ViewportRect& v, RefResolver&) {
    if (!j.is_array() || j.size() != 4) throw AssetError("expected [x, y, width, height]");
    for (const auto& c : j)
        if (!c.is_number()) throw AssetError("expected [x, y, width, height]");
    const ViewportRect r{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) throw AssetError("the viewport needs a positive width and height");
    // Assigned only after all checks, so a throw leaves the earlier rectangle untouched.
    v = r;
}

Json FieldTraits<ViewportRect>::write(const ViewportRect& v) {
    return Json::array({v.x, v.y, v.width, v.height});
}

// The field of view widening, lens shift, lens zoom and shake are not registered, so they are
// run-time state set through their setters and not authored data.
void Camera::reflect(TypeBuilder& t) {
    t.field("orthographic", &Camera::_orthographic);
    t.field("fieldOfView", &Camera::_fieldOfView);
    t.field("orthographicSize", &Camera::_orthographicSize);
    t.field("nearClip", &Camera::_nearClip);
    t.field("farClip", &Camera::_farClip);
    t.field("aspect", &Camera::_aspect);
    t.field("depth", &Camera::_depth);
    t.field("clearFlags", &Camera::_clearFlags);
    t.field("cullingMask", &Camera::_cullingMask);
    t.field("rect", &Camera::_rect);
    t.field("fogStart", &Camera::_fogStart);
    t.field("fogEnd", &Camera::_fogEnd);
}

void Camera::onCreate() {
    // Authored values that would give no picture fall back to the defaults.
    const std::string& name = object().name();
    if (!positiveFinite(_fieldOfView) || _fieldOfView >= 180.0f) {
        log::warning("Camera " + name + ": field of view out of range, using 60");
        _fieldOfView = 60.0f;
    }
    if (!positiveFinite(_orthographicSize)) {
        log::warning("Camera " + name + ": orthographic size not positive, using 5");
        _orthographicSize = 5.0f;
    }
    // Both planes are replaced together, since a default for one could still be out of order with
    // the other. The projection divides by their difference, which must not be zero.
    if (!positiveFinite(_nearClip) || !isFinite(_farClip) || _farClip <= _nearClip) {
        log::warning("Camera " + name + ": clip planes out of order, using 0.3 .. 1000");
        _nearClip = 0.3f;
        _farClip = 1000.0f;
    }
    // Zero means that the aspect follows the viewport; see aspect().
    if (!isFinite(_aspect) || _aspect < 0.0f) _aspect = 0.0f;
}

std::vector<Camera*> Camera::allCameras(const World& world) {
    std::vector<Camera*> cameras;
    collectCameras(world, cameras);
    return cameras;
}

// Refills the caller's vector, so one that is reused keeps its capacity between calls.
void Camera::collectCameras(const World& world, std::vector<Camera*>& out) {
    out.clear();
    world.forEachOfType<Camera>([&](Camera& c) {
        if (c.enabled() && !c.object().destroying()) out.push_back(&c);
    });
    // By depth, equals in their order. Cameras are few: an insertion sort needs no buffer.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        std::size_t j = i;
        // The strict comparison keeps equal depths in the order they were visited: depths 2, 0
        // (a), 0 (b) become 0 (a), 0 (b), 2.
        for (; j > 0 && out[j - 1]->_depth > c->_depth; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

Camera* Camera::find(const World& world, std::string_view objectName) {
    // The first of allCameras with that name: the lowest depth, the oldest among equals.
    Camera* found = nullptr;
    world.forEachOfType<Camera>([&](Camera& c) {
        if (!c.enabled() || c.object().destroying() || c.object().name() != objectName) return;
        // Strictly less, so the first one visited wins among equal depths, as in collectCameras,
        // but without building a list.
        if (!found || c._depth < found->_depth) found = &c;
    });
    return found;
}

void Camera::setFieldOfView(float degrees) {
    if (!positiveFinite(degrees) || degrees >= 180.0f) {
        log::warning("Camera: refused field of view " + std::to_string(degrees));
        return;
    }
    _fieldOfView = degrees;
}

// Kept apart from the field of view, so setting it back to zero restores the plain angle. It may
// be negative or large, because projectedFieldOfView limits the sum.
void Camera::setFieldOfViewWidening(float degrees) {
    if (!isFinite(degrees)) {
        log::warning("Camera: refused field of view widening " + std::to_string(degrees));
        return;
    }
    _fieldOfViewWidening = degrees;
}

void Camera::setLensShift(Vec2 shift) {
    if (!isFinite(shift.x) || !isFinite(shift.y)) {
        log::warning("Camera: refused lens shift " + std::to_string(shift.x) + ", " + std::to_string(shift.y));
        return;
    }
    _lensShift = shift;
}

void Camera::setLensZoom(float zoom) {
    if (!positiveFinite(zoom)) {
        log::warning("Camera: refused lens zoom " + std::to_string(zoom));
        return;
    }
    _lensZoom = zoom;
}

float Camera::projectedFieldOfView() const {
    constexpr float kNarrowest = 1.0f, kWidest = 179.0f;
    // The limits keep the tangent of the half angle positive and finite: 60 widened by 130 would
    // be 190 and is held at 179.
    return std::clamp(_fieldOfView + _fieldOfViewWidening, kNarrowest, kWidest);
}

void Camera::setOrthographicSize(float size) {
    if (!positiveFinite(size)) {
        log::warning("Camera: refused orthographic size " + std::to_string(size));
        return;
    }
    _orthographicSize = size;
}

// The planes are checked and stored as a pair; a refused call changes neither.
void Camera::setClipPlanes(float nearClip, float farClip) {
    if (!positiveFinite(nearClip) || !isFinite(farClip) || farClip <= nearClip) {
        log::warning("Camera: refused clip planes " + std::to_string(nearClip) + ", " + std::to_string(farClip));
        return;
    }
    _nearClip = nearClip;
    _farClip = farClip;
}

float Camera::aspect() const {
    if (_aspect > 0.0f) return _aspect;
    const Vec4 r = pixelRect();
    // On a 1920 by 1080 screen, a viewport of half the width and full height gives 960 / 1080,
    // about 0.89. A screen without a size gives 1, which avoids a division by zero.
    return r.w > 0.0f && r.z > 0.0f ? r.z / r.w : 1.0f;
}

// Zero is refused here, so this setter fixes the ratio and cannot hand it back to the viewport.
void Camera::setAspect(float aspect) {
    if (!positiveFinite(aspect)) {
        log::warning("Camera: refused aspect " + std::to_string(aspect));
        return;
    }
    _aspect = aspect;
}

void Camera::setRect(const ViewportRect& rect) {
    if (!positiveFinite(rect.width) || !positiveFinite(rect.height) || !isFinite(rect.x) || !isFinite(rect.y)) {
        log::warning("Camera: refused a viewport without a positive size");
        return;
    }
    _rect = rect;
}

void Camera::setFog(float start, float end) {
    if (!isFinite(start) || !isFinite(end)) return;
    _fogStart = start;
    _fogEnd = end;
}

Vec2 Camera::screenSize() const {
    return world().input().screenSize();
}

// The result holds x, y, width and height in that order, so r.z is the width and r.w the height in
// the code that uses it.
Vec4 Camera::pixelRect() const {
    const Vec2 s = screenSize();
    return {_rect.x * s.x, _rect.y * s.y, _rect.width * s.x, _rect.height * s.y};
}

void Camera::setShake(const Vec3& offset, float rollDegrees) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z) ||
        !std::isfinite(rollDegrees)) {
        log::warning("Camera: a shake that is not finite is refused");
        return;
    }
    _shakeOffset = offset;
    _shakeRoll = rollDegrees;
}

glm::mat4 Camera::viewMatrix() const {
    const Quat q = object().rotation();
    Vec3 r = q * Vec3(1, 0, 0), u = q * Vec3(0, 1, 0);
    const Vec3 f = q * Vec3(0, 0, 1);
    // The offset is measured along the camera's own axes as they are before the roll.
    const Vec3 c = object().position() + r * _shakeOffset.x + u * _shakeOffset.y + f * _shakeOffset.z;
    if (_shakeRoll != 0.0f) {
        const float a = glm::radians(_shakeRoll), cs = portable::cos(a), sn = portable::sin(a);
        // Right and up turn within their plane while forward stays. The new right goes into a
        // temporary because the next line still needs the old one; at 90 degrees right becomes up,
        // and up becomes minus right.
        const Vec3 rolledRight = r * cs + u * sn;
        u = u * cs - r * sn;
        r = rolledRight;
    }
    glm::mat4 m(1.0f);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = r[i];
        m[i][1] = u[i];
        // The object looks along its +Z, but view space looks along -Z, so the third row is the
        // negated forward axis. The matrix is indexed by column, then row.
        m[i][2] = -f[i];
    }
    // The eye position is expressed in the new axes and negated, which brings the eye to the
    // origin. The third term is positive because its axis is already negated.
    m[3][0] = -glm::dot(r, c);
    m[3][1] = -glm::dot(u, c);
    m[3][2] = glm::dot(f, c);
    return m;
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // The lens zoom and the field of view widening have no effect on an orthographic camera; the
    // lens shift applies to both kinds.
    if (_orthographic)
        return shiftedBy(glm::ortho(-_orthographicSize * a, _orthographicSize * a, -_orthographicSize,
                                    _orthographicSize, _nearClip, _farClip),
                         _lensShift);
    // glm::perspective through the portable tangent: the screens' rays and the bot's taps go through
    // this matrix, so it is the same bits everywhere.
    const float tanHalf = portable::tan(glm::radians(projectedFieldOfView()) * 0.5f) / _lensZoom;
    glm::mat4 m(0.0f);
    // Dividing the tangent by the zoom enlarges the picture: 90 degrees at zoom 2 gives tanHalf
    // 0.5 and a vertical scale of 2.
    m[0][0] = 1.0f / (a * tanHalf);
    m[1][1] = 1.0f / tanHalf;
    // Together with m[3][2] this sends the near plane to depth -1 and the far plane to 1 after the
    // division by w, which m[2][3] makes the distance ahead of the camera.
    m[2][2] = -(_farClip + _nearClip) / (_farClip - _nearClip);
    m[2][3] = -1.0f;
    m[3][2] = -(2.0f * _farClip * _nearClip) / (_farClip - _nearClip);
    return shiftedBy(m, _lensShift);
}

Vec2 Camera::viewportCoordinates(Vec2 pixel) const {
    const Vec4 r = pixelRect();
    // Maps the viewport to -1 .. 1 without flipping y: in one that starts at x = 100 and is 800
    // wide, pixel 300 gives 200 / 800 * 2 - 1 = -0.5.
    return {(pixel.x - r.x) / r.z * 2.0f - 1.0f, (pixel.y - r.y) / r.w * 2.0f - 1.0f};
}

Vec2 Camera::halfExtentsAtUnitDistance() const {
    const float tanHalf = portable::tan(glm::radians(projectedFieldOfView()) * 0.5f) / _lensZoom;
    return {tanHalf * aspect(), tanHalf};
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    const Quat q = object().rotation();
    const Vec3 c = object().position();
    const Vec3 r = q * Vec3(1, 0, 0), u = q * Vec3(0, 1, 0), f = q * Vec3(0, 0, 1);
    // The projection subtracts the lens shift, so going from pixel to world adds it back.
    const Vec2 n = viewportCoordinates(pixel) + _lensShift;
    if (_orthographic) {
        const Vec3 onScreen = c + r * (n.x * _orthographicSize * aspect()) + u * (n.y * _orthographicSize);
        // Orthographic rays are parallel: the pixel moves the origin, and the direction is always
        // forward.
        return {onScreen + f * _nearClip, f};
    }
    const Vec2 h = halfExtentsAtUnitDistance();
    // Left unnormalized on purpose: its forward part is exactly 1, so multiplying by the near
    // distance lands on the near plane. Only the returned direction is normalized.
    const Vec3 throughUnitPlane = f + r * (n.x * h.x) + u * (n.y * h.y);
    return {c + throughUnitPlane * _nearClip, glm::normalize(throughUnitPlane)};
}

Vec3 Camera::worldToScreenPoint(const Vec3& point) const {
    const Quat q = object().rotation();
    const Vec3 d = point - object().position();
    const Vec3 local(glm::dot(q * Vec3(1, 0, 0), d), glm::dot(q * Vec3(0, 1, 0), d), glm::dot(q * Vec3(0, 0, 1), d));
    Vec2 n;
    if (_orthographic) {
        n = {local.x / (_orthographicSize * aspect()), local.y / _orthographicSize};
    } else {
        // A point in the camera's own plane has no picture position; keep the numbers finite.
        const float z = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
        const Vec2 h = halfExtentsAtUnitDistance();
        // Behind the camera z is negative and the position comes out mirrored, so a caller has to
        // look at the sign of the returned z before using x and y.
        n = {local.x / (z * h.x), local.y / (z * h.y)};
    }
    n -= _lensShift;
    const Vec4 r = pixelRect();
    // The inverse of viewportCoordinates; the third component is the distance along the view's
    // axis, not a depth buffer value.
    return {r.x + (n.x + 1.0f) * 0.5f * r.z, r.y + (n.y + 1.0f) * 0.5f * r.w, local.z};
}

}  // namespace engine
