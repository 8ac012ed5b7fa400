#include "core/CameraShake.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/time.h"

void CameraShake::reflect(engine::TypeBuilder& t) {
    t.field("_seconds", &CameraShake::_seconds);
    t.field("_frequency", &CameraShake::_frequency);
    t.field("_rollDegrees", &CameraShake::_rollDegrees);
}

void CameraShake::shake(float delay, float amplitude) {
    _delay = delay;
    _amplitude = amplitude;
    _age = 0.0f;
}

void CameraShake::onLateUpdate() {
    auto* camera = object().getComponent<engine::Camera>();
    if (!camera) return;
    const bool was = shaking();
    _age += time().unscaledDeltaTime;
    if (!shaking()) {
        if (was) camera->setShake({0.0f, 0.0f, 0.0f}, 0.0f);
        return;
    }
    const float t = _age - _delay;
    if (t < 0.0f) return;
    // Two swings at unrelated rates on each axis read as a jolt, not a wobble; the fall-off is square
    // so that the first swings carry the hit.
    const float left = 1.0f - t / _seconds;
    const float a = _amplitude * left * left;
    const float w = 6.2831853f * _frequency * t;
    const float x = engine::portable::sin(w) * 0.7f + engine::portable::sin(w * 1.71f + 1.3f) * 0.3f;
    const float y = engine::portable::cos(w * 1.13f) * 0.6f + engine::portable::sin(w * 2.37f + 0.4f) * 0.4f;
    camera->setShake({x * a, y * a, 0.0f}, engine::portable::sin(w * 0.83f + 2.1f) * _rollDegrees * a);
}
