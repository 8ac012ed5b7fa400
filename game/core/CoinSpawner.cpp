/*
 * Lays a row of coins when the skater passes the spawner, and takes each coin from spinning to
 * gone. The spawner's own z is the trigger line: onUpdate moves it one _distance on and spawns
 * from there. A coin gets its pull step at spawn, looks for the magnet while near the skater, and
 * on touching the skater's trigger loses its collider, pops and is destroyed.
 */
#include "core/CoinSpawner.h"

#include <cmath>

#include "core/Game.h"
#include "core/Skater.h"
#include "core/TemplatesList.h"
#include "engine/colliders.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace {

constexpr float kKeepBehind = 100.0f;
const engine::Quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

const engine::Vec3 kVertical(0.0f, 1.0f, 0.0f);

}  // namespace

bool touchedBySkaterTrigger(const engine::Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Skater")) return false;
    const auto* collider = contact.other->getComponent<engine::Collider>();
    return collider && collider->isTrigger();
}

void CoinSpawner::reflect(engine::TypeBuilder& t) {
    t.field("_layer", &CoinSpawner::_layer);
    t.field("_distance", &CoinSpawner::_distance);
    t.field("_maxCoins", &CoinSpawner::_maxCoins);
}

void CoinSpawner::onStart() {
    if (engine::Object* o = world().find("TemplatesList")) _templates = o->getComponent<TemplatesList>();
    reset();
}

void CoinSpawner::reset() {
    Game* game = Game::Instance();
    _skater = game ? game->getSkater() : nullptr;
    // The container is this spawner's own; a name search could hit a screen label that shares its name.
    if (engine::Object* old = _coins.get()) world().destroy(old);
    _coins = world().createObject("Coins");
    // With a _distance of 50 the line waits at 50, and the first row starts at 100 once the skater
    // is past it.
    object().setPosition({0.0f, 0.0f, static_cast<float>(_distance)});
}

void CoinSpawner::onUpdate() {
    engine::Object* skater = _skater.get();
    if (!skater || object().position().z >= skater->position().z) return;
    object().setPosition({0.0f, 0.0f, object().position().z + static_cast<float>(_distance)});
    spawnCoins();
}

bool CoinSpawner::spotIsFree(float x, float z) {
    engine::PhysicsSystem& p = engine::physics(world());
    // The first ray looks down from y = 6 to y = 0, half a unit before the spot; the second runs
    // forward from there at y = 0.5, ending 1.5 beyond the spot. A hit on either leaves the spot
    // out.
    if (p.raycastHitsAnything({{x, 6.0f, z - 0.5f}, {0.0f, -1.0f, 0.0f}}, 6.0f, _layer)) return false;
    return !p.raycastHitsAnything({{x, 0.5f, z - 0.5f}, {0.0f, 0.0f, 1.0f}}, 2.0f, _layer);
}

void CoinSpawner::spawnCoins() {
    if (!_templates || !_coins || _maxCoins <= 0) return;
    const float z0 = object().position().z;
    // Drawn once, so the whole row shares one lane; lanes are 2 units apart.
    const float x = 2.0f * static_cast<float>(random().range(-1, 2));
    const engine::Object* skater = _skater.get();
    const auto* body = skater ? skater->getComponent<engine::Rigidbody>() : nullptr;
    // The pull is a distance per update, not per second, and is fixed from the skater's speed at
    // spawn: 20 units a second gives 0.4.
    const float pull = (body ? body->velocity().z : 0.0f) * 0.015f + 0.1f;
    for (int i = 0; i < _maxCoins; ++i) {
        // Fills only the first half of the step: a _distance of 50 and 10 coins give a spacing of
        // 2.5, the last at z0 + 22.5.
        const float z =
            z0 + (static_cast<float>(_distance) * 0.5f / static_cast<float>(_maxCoins)) * static_cast<float>(i);
        if (!spotIsFree(x, z)) continue;
        if (engine::Object* coin = world().instantiate(_templates->getCoin(), {x, 1.0f, z}, kNoRotation, _coins.get()))
            if (auto* controller = coin->getComponent<CoinController>()) controller->init(pull);
    }
    if (skater) {
        // Old coins are cleared only when a row is laid, not on every update.
        const float behind = skater->position().z - kKeepBehind;
        for (engine::Object* c : _coins->children())
            if (c->position().z < behind) world().destroy(c);
    }
}

void CoinController::reflect(engine::TypeBuilder& t) {
    t.field("_collision", &CoinController::_collision);
    t.field("_imanted", &CoinController::_imanted);
    t.field("_velocity", &CoinController::_velocity);
    t.field("_tutorial", &CoinController::_tutorial);
}

void CoinController::init(float pVelocity, bool pTutorial, engine::Object* pSkater) {
    _velocity = pVelocity;
    _tutorial = pTutorial;
    _skater = pSkater;
}

void CoinController::onStart() {
    _collision = false;
    _heading = object().eulerAngles().y;
    if (!_tutorial) {
        Game* game = Game::Instance();
        _skater = game ? game->getSkater() : nullptr;
    }
}

// The caller must have checked that the skater exists: the fallback dereferences it.
engine::Vec3 CoinController::pullTarget() const {
    const engine::Object* skater = _skater.get();
    const Skater* s = skater ? skater->getComponent<Skater>() : nullptr;
    const engine::Vec3 at = s ? s->getColliderPosition() : skater->position();
    return at + engine::Vec3(0.0f, 1.0f, 0.0f);
}

void CoinController::onUpdate() {
    const float dt = time().deltaTime;
    if (_collision) {
        object().translate(engine::Vec3(-10.0f, 5.0f, -5.0f) * dt);
        popTaken();
        return;
    }
    spin(100.0f * dt);
    const engine::Object* skater = _skater.get();
    if (!skater) return;
    const float ahead = object().position().z - skater->position().z;
    if (!(ahead > -1.0f && ahead < 10.0f)) return;
    // Once set, the pull outlasts the magnet, but it acts only inside the window above. Tutorial
    // coins ignore the game's magnet and wait for setImanted.
    if (_imanted) {
        const engine::Vec3 from = object().position();
        const engine::Vec3 to = pullTarget();
        const engine::Vec3 gap = to - from;
        const float distance = glm::length(gap);
        // Landing on the target when one step would reach it avoids overshoot, and a division by
        // zero at distance 0.
        object().setPosition(distance <= _velocity ? to : from + gap / distance * _velocity);
    } else if (!_tutorial) {
        Game* game = Game::Instance();
        if (game && game->getIman()) _imanted = true;
    }
}

void CoinController::popTaken() {
    constexpr float kPop = 0.06f, kGone = 0.28f, kPopScale = 1.25f;
    _takenFor += time().unscaledDeltaTime;
    const float t = _takenFor;
    // Grows from 1 to 1.25 by 0.06 s, is down to 0.625 at 0.17 s and stays 0 from 0.28 s on, where
    // fmax stops it turning negative.
    const float s = t < kPop ? 1.0f + (kPopScale - 1.0f) * t / kPop
                             : kPopScale * std::fmax(0.0f, 1.0f - (t - kPop) / (kGone - kPop));
    object().setLocalScale(engine::Vec3(s));
}

void CoinController::spin(float degrees) {
    _heading += degrees;
    if (_heading >= 360.0f || _heading <= -360.0f) _heading = std::fmod(_heading, 360.0f);
    object().setRotation(engine::angleAxis(glm::radians(_heading), kVertical));
}

void CoinController::onTriggerEnter(const engine::Contact& contact) {
    if (_collision || !touchedBySkaterTrigger(contact)) return;
    _collision = true;
    if (auto* collider = object().getComponent<engine::Collider>()) collider->setEnabled(false);
    // The delay leaves time for the pop; until then _collision keeps a second contact from
    // counting.
    world().destroy(&object(), 2.0f);
}
