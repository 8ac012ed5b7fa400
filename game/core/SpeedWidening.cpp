#include "core/SpeedWidening.h"

#include <algorithm>

#include "core/Game.h"
#include "core/Skater.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/time.h"

void SpeedWidening::reflect(engine::TypeBuilder& t) {
    t.field("_extraDegrees", &SpeedWidening::_extraDegrees);
    t.field("_easeSeconds", &SpeedWidening::_easeSeconds);
}

float SpeedWidening::targetWidening() const {
    const Game* game = Game::Instance();
    const engine::Object* skaterObject = game ? game->getSkater() : nullptr;
    const Skater* skater = skaterObject ? skaterObject->getComponent<Skater>() : nullptr;
    const auto* body = skaterObject ? skaterObject->getComponent<engine::Rigidbody>() : nullptr;
    if (!skater || !body) return 0.0f;
    const float low = skater->getMinVelocity(), range = skater->getMaxVelocity() - low;
    if (!(range > 0.0f)) return 0.0f;
    return _extraDegrees * std::clamp((body->velocity().z - low) / range, 0.0f, 1.0f);
}

void SpeedWidening::onLateUpdate() {
    auto* camera = object().getComponent<engine::Camera>();
    if (!camera) return;
    const float dt = time().deltaTime;
    const float target = targetWidening();
    // Eased by the game's time: a paused run holds its lens.
    const float share = _easeSeconds > 0.0f ? std::min(1.0f, dt / _easeSeconds) : 1.0f;
    _widening += (target - _widening) * share;
    camera->setFieldOfViewWidening(_widening);
}
