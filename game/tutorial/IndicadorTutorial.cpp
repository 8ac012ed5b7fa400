/*
 * Moves the two hints by real time, which realFrameTime recovers from the scaled frame time. The
 * sliding hint runs from its start to start plus direction and jumps back; the rocking one
 * reverses whenever it passes its limit. Both stand still while the clock is stopped.
 */
#include "tutorial/IndicadorTutorial.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/object.h"
#include "engine/time.h"

float realFrameTime(const engine::Behaviour& b) {
    const engine::Time& t = b.time();
    // For example, 0.000002 game seconds at scale 0.0001 are 0.02 real seconds.
    return t.timeScale > 0.0f ? t.deltaTime / t.timeScale : 0.0f;
}

void IndicadorTutorial::reflect(engine::TypeBuilder& t) {
    t.field("_direccion", &IndicadorTutorial::_direccion);
    t.field("_absolutePosition", &IndicadorTutorial::_absolutePosition);
}

void IndicadorTutorial::setActive(const engine::Vec3& position, const engine::Vec3& direction) {
    object().setActive(true);
    _direccion = direction;
    object().setLocalPosition(position);
    // Read back after the local position is set, so the path is fixed in world space and does not
    // follow a parent that moves later.
    _absolutePosition = object().position();
}

void IndicadorTutorial::setInactive() {
    object().setActive(false);
}

void IndicadorTutorial::onUpdate() {
    const engine::Vec3 target = _absolutePosition + _direccion;
    const engine::Vec3 at = object().position();
    const engine::Vec3 gap = target - at;
    const float remaining = glm::dot(gap, gap);
    // This is a squared distance, so the hint counts as arrived within 0.00001 units.
    if (remaining < 1e-10f) {
        object().setPosition(_absolutePosition);
        return;
    }
    const float step = cSpeed * realFrameTime(*this);
    const float distance = std::sqrt(remaining);
    // The last step lands exactly on the target instead of passing it, which lets the next frame
    // see the arrival and start over. At 0.02 real seconds a step is 0.06 units.
    object().setPosition(distance <= step ? target : at + gap / distance * step);
}

void IndicadorTutorialRotation::reflect(engine::TypeBuilder& t) {
    t.field("_targetRotation", &IndicadorTutorialRotation::_targetRotation);
    t.field("_step", &IndicadorTutorialRotation::_step);
}

void IndicadorTutorialRotation::setActive() {
    object().setActive(true);
    _targetRotation = 10;
    _step = 45.0f;
    object().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void IndicadorTutorialRotation::setInactive() {
    object().setActive(false);
}

void IndicadorTutorialRotation::onUpdate() {
    float a = object().localEulerAngles().z;
    // Brings the angle into a signed range, so 350 becomes -10 and can be compared with the
    // negative limit.
    if (a > 180.0f) a -= 360.0f;
    if ((_targetRotation < 0 && a < static_cast<float>(_targetRotation)) ||
        (_targetRotation > 0 && a > static_cast<float>(_targetRotation))) {
        // Limit and speed flip together: at 10.5 the limit becomes -10, so the overshoot does not
        // trigger another reversal on the way back.
        _targetRotation = -_targetRotation;
        _step = -_step;
    }
    // A frame of a second or more of real time (a stall) skips the move rather than jumping.
    const float real = realFrameTime(*this);
    if (real < 1.0f) object().setLocalEulerAngles({0.0f, 0.0f, a + _step * real});
}
