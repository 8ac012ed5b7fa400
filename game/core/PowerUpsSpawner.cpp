#include "core/PowerUpsSpawner.h"

#include <cmath>

#include "core/CoinSpawner.h"
#include "core/Game.h"
#include "core/TemplatesList.h"
#include "engine/colliders.h"
#include "engine/object.h"
#include "engine/world.h"

void PowerUpsSpawner::reflect(engine::TypeBuilder& t) {
    t.field("_layer", &PowerUpsSpawner::_layer);
    t.field("_distance", &PowerUpsSpawner::_distance);
    t.field("_multiplicador", &PowerUpsSpawner::_multiplicador);
}

void PowerUpsSpawner::onStart() {
    if (engine::Object* o = world().find("TemplatesList")) _templates = o->getComponent<TemplatesList>();
    reset();
}

void PowerUpsSpawner::reset() {
    Game* game = Game::Instance();
    _skater = game ? game->getSkater() : nullptr;
    // The container is this spawner's own; a name search could hit a screen label that shares its name.
    if (engine::Object* old = _powerUps.get()) world().destroy(old);
    _powerUps = world().createObject("PowerUps");
    object().setPosition({0.0f, 0.0f, static_cast<float>(_distance)});
    _multiplicador = false;
}

void PowerUpsSpawner::onUpdate() {
    engine::Object* skater = _skater.get();
    if (!skater || object().position().z >= skater->position().z) return;
    object().setPosition({0.0f, 0.0f, object().position().z + static_cast<float>(_distance)});
    spawnPowerUps();
}

void PowerUpsSpawner::spawnPowerUps() {
    if (!_templates || !_powerUps) return;
    const float zp = object().position().z + static_cast<float>(_distance);
    const float x = 2.0f * static_cast<float>(random().range(-1, 2));
    if (engine::physics(world()).raycastHitsAnything({{x, 0.35f, zp - 7.0f}, {0.0f, 0.0f, 1.0f}}, 10.0f, _layer))
        return;
    const auto t = _multiplicador ? _templates->getMultiplicador() : _templates->getIman();
    world().instantiate(t, {x, 1.0f, zp}, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), _powerUps.get());
    _multiplicador = !_multiplicador;
}

void PowerUpController::reflect(engine::TypeBuilder& t) {
    t.field("_collision", &PowerUpController::_collision);
    t.field("_restBehind", &PowerUpController::_restBehind);
}

void PowerUpController::onStart() {
    _collision = false;
    Game* game = Game::Instance();
    _skater = game ? game->getSkater() : nullptr;
}

void PowerUpController::onUpdate() {
    const float dt = time().deltaTime;
    if (_collision) {
        object().translate({0.0f, 5.0f * dt, 0.0f});
        // A short swell, then gone in a quarter of a second: its burst carries the moment, and it
        // never stands huge in front of the camera.
        constexpr float kSwell = 0.06f, kGone = 0.25f;
        _takenFor += time().unscaledDeltaTime;
        const float s = _takenFor < kSwell ? 1.0f + 0.25f * _takenFor / kSwell
                                           : 1.25f * std::fmax(0.0f, 1.0f - (_takenFor - kSwell) / (kGone - kSwell));
        object().setLocalScale(engine::Vec3(s));
        return;
    }
    const engine::Object* skater = _skater.get();
    if (skater && _restBehind > 0.0f && object().position().z < skater->position().z - _restBehind) {
        object().setActive(false);
        return;
    }
    // A pure turn about the vertical: its parts sit off its origin, so the turn is the Euler round trip's
    // to the bit, read back with the yaw alone.
    object().setEulerAngles({0.0f, engine::yawDegreesFromQuat(object().rotation()) + 360.0f * dt, 0.0f});
}

void PowerUpController::onTriggerEnter(const engine::Contact& contact) {
    if (_collision || !touchedBySkaterTrigger(contact)) return;
    _collision = true;
    if (auto* collider = object().getComponent<engine::Collider>()) collider->setEnabled(false);
    world().destroy(&object(), 2.0f);
}
