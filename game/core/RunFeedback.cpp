/*
 * Turns a run's crash, coin and power-up events into effects. Each event places a burst where it
 * happened, and a crash also holds the picture, shakes the camera and flashes. Crashes and
 * power-ups buzz the device through one shared gate on the player's haptics setting.
 */
#include "core/RunFeedback.h"

#include "core/CameraShake.h"
#include "core/CoinsGainHud.h"
#include "core/EffectBurst.h"
#include "core/Game.h"
#include "engine/object.h"
#include "engine/world.h"
#include "market/Configuration.h"

void RunFeedback::reflect(engine::TypeBuilder& t) {
    t.field("_crashBurst", &RunFeedback::_crashBurst);
    t.field("_crashFlash", &RunFeedback::_crashFlash);
    t.field("_coinSparkle", &RunFeedback::_coinSparkle);
    t.field("_magnetBurst", &RunFeedback::_magnetBurst);
    t.field("_multiplierBurst", &RunFeedback::_multiplierBurst);
    t.field("_hitStop", &RunFeedback::_hitStop);
    t.field("_shakeAmplitude", &RunFeedback::_shakeAmplitude);
    t.field("_crashImpactHeight", &RunFeedback::_crashImpactHeight);
    t.field("_crashBuzz", &RunFeedback::_crashBuzz);
    t.field("_powerUpBuzz", &RunFeedback::_powerUpBuzz);
}

RunFeedback* RunFeedback::find(const engine::World& world) {
    return world.findObjectOfType<RunFeedback>();
}

// An effect left unset is skipped. One without an EffectBurst is still created, but not launched.
void RunFeedback::burst(const engine::TemplateRef& effect, const engine::Vec3& at) {
    if (effect.empty()) return;
    engine::Object* made = world().instantiate(effect, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!made) return;
    if (auto* b = made->getComponent<EffectBurst>()) b->launch(world().random(engine::RandomStream::cosmetic));
}

// The setting is read on each buzz, so a change counts from the next one.
void RunFeedback::buzz(int milliseconds, float strength) {
    if (Configuration::Instance().getHaptics()) world().platform().vibrate(milliseconds, strength);
}

void RunFeedback::crash(const engine::Object& skater) {
    world().holdPicture(_hitStop);
    // The shake is given the same duration as the held picture, so the two belong to one impact.
    if (engine::Object* camera = world().find("Main Camera"))
        if (auto* shake = camera->getComponent<CameraShake>()) shake->shake(_hitStop, _shakeAmplitude);
    // The debris starts 0.4 units ahead of the skater along the street.
    burst(_crashBurst, skater.position() + engine::Vec3(0.0f, _crashImpactHeight, 0.4f));
    if (!_crashFlash.empty()) world().instantiate(_crashFlash);
    buzz(_crashBuzz, 1.0f);
}

void RunFeedback::coinTaken(const engine::Object& coin, int amount) {
    burst(_coinSparkle, coin.position());
    Game* game = Game::Instance();
    engine::Object* hud = game ? game->getGuiHud() : nullptr;
    if (auto* gain = hud ? hud->getComponent<CoinsGainHud>() : nullptr) gain->coinGained(amount);
}

// Every tag other than "Iman" gets the multiplier's burst.
void RunFeedback::powerUpTaken(const engine::Object& powerUp, std::string_view tag) {
    burst(tag == "Iman" ? _magnetBurst : _multiplierBurst, powerUp.position());
    buzz(_powerUpBuzz, 0.5f);
}
