/*
 * Eases the camera's widening each frame towards a target scaled by the skater's speed share.
 */
#include "core/SpeedWidening.h"

#include <algorithm>

#include "core/SpeedShare.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/time.h"

void SpeedWidening::reflect(engine::TypeBuilder& t) {
    t.field("_extraDegrees", &SpeedWidening::_extraDegrees);
    t.field("_easeSeconds", &SpeedWidening::_easeSeconds);
}

void SpeedWidening::onLateUpdate() {
    auto* camera = object().getComponent<engine::Camera>();
    if (!camera) return;
    const float dt = time().deltaTime;
    const float target = _extraDegrees * skaterSpeedShare();
    // Eased by the game's time: a paused run holds its lens.
    const float share = _easeSeconds > 0.0f ? std::min(1.0f, dt / _easeSeconds) : 1.0f;
    // Closes a fraction of the remaining gap: steps of 0.1 with 0.5 to ease go from 0 towards 10
    // as 2, then 3.6.
    _widening += (target - _widening) * share;
    camera->setFieldOfViewWidening(_widening);
}
