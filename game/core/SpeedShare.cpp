/*
 * Maps the body's forward velocity onto the skater's speed limits, giving 0 when any part is
 * missing.
 */
#include "core/SpeedShare.h"

#include <algorithm>

#include "core/Game.h"
#include "core/Skater.h"
#include "engine/object.h"
#include "engine/rigidbody.h"

float skaterSpeedShare() {
    const Game* game = Game::Instance();
    const engine::Object* skaterObject = game ? game->getSkater() : nullptr;
    const Skater* skater = skaterObject ? skaterObject->getComponent<Skater>() : nullptr;
    const auto* body = skaterObject ? skaterObject->getComponent<engine::Rigidbody>() : nullptr;
    if (!skater || !body) return 0.0f;
    const float low = skater->getMinVelocity(), range = skater->getMaxVelocity() - low;
    // Equal limits would divide by zero below. With limits of 10 and 20, a velocity of 15 gives
    // 0.5.
    if (!(range > 0.0f)) return 0.0f;
    return std::clamp((body->velocity().z - low) / range, 0.0f, 1.0f);
}
