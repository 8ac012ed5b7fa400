/*
 * Lays the street in batches by leapfrogging the skater: once the skater has passed the spawner's
 * own position, the spawner jumps ahead, clears what is far behind and fills the stretch that
 * starts at its new place. That position is therefore both the trigger for the next batch and the
 * input for difficulty, car speed and phase length. Everything laid goes under one container,
 * which the deletions walk. Cars and barricades then move by themselves once the skater is near,
 * until a collision stops their steering.
 */
#include "core/ObjectSpawner.h"

#include <algorithm>

#include "core/Game.h"
#include "core/Skater.h"
#include "core/TemplatesList.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace {

constexpr float kKeepBehind = 100.0f;
constexpr float kPhaseGap = 100.0f;
constexpr float kObstaclePhaseLength = 1000.0f;
constexpr float kCarPhaseLength = 500.0f;

// The share of ordinary obstacles in a batch that starts at z.
float ordinaryShare(float z) {
    if (z < 2500.0f) return 1.0f;
    if (z < 7000.0f) return 0.75f;
    if (z < 10000.0f) return 0.5f;
    if (z < 15000.0f) return 0.25f;
    return 0.0f;
}

const engine::Quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void ObjectSpawner::reflect(engine::TypeBuilder& t) {
    t.field("_distance", &ObjectSpawner::_distance);
    t.field("_maxObjects", &ObjectSpawner::_maxObjects);
    t.field("_distanceCount", &ObjectSpawner::_distanceCount);
    t.field("_spawnCars", &ObjectSpawner::_spawnCars);
    t.field("_skaterMinVelocity", &ObjectSpawner::_skaterMinVelocity);
    t.field("_skaterMaxVelocity", &ObjectSpawner::_skaterMaxVelocity);
}

void ObjectSpawner::onStart() {
    // Looked up once, before the first reset; without it both spawn methods return without laying
    // anything.
    if (engine::Object* o = world().find("TemplatesList")) _templates = o->getComponent<TemplatesList>();
    reset();
}

void ObjectSpawner::reset() {
    _distanceCount = 0.0f;
    _spawnCars = false;
    // The container is this spawner's own; a name search could hit a screen label that shares its name.
    if (engine::Object* old = _obstacles.get()) world().destroy(old);
    _obstacles = world().createObject("Obstacles");
    Game* game = Game::Instance();
    _skater = game ? game->getSkater() : nullptr;
    const Skater* skater = _skater ? _skater->getComponent<Skater>() : nullptr;
    const float minVelocity = skater ? skater->getMinVelocity() : 0.0f;
    // Sets how soon the first batch comes: with _distance 100 and a minimum speed of 10 the
    // spawner starts at -50 + 40 = -10, already behind a skater at 0.
    object().setPosition({0.0f, 0.0f, -0.5f * static_cast<float>(_distance) + 4.0f * minVelocity});
    _skaterMinVelocity = minVelocity;
    _skaterMaxVelocity = skater ? skater->getMaxVelocity() : 0.0f;
}

float ObjectSpawner::skaterForwardVelocity() const {
    const engine::Object* skater = _skater.get();
    const auto* body = skater ? skater->getComponent<engine::Rigidbody>() : nullptr;
    return body ? body->velocity().z : 0.0f;
}

float ObjectSpawner::calcDistance() const {
    // Faster skaters get longer batches: with speeds from 10 to 20 and _distance 100, a speed of
    // 15 gives 5 * 2 + 100 = 110. Below the minimum speed the first term is negative and the batch
    // gets shorter than _distance.
    return (skaterForwardVelocity() - _skaterMinVelocity) * (_skaterMaxVelocity * 0.1f) + static_cast<float>(_distance);
}

float ObjectSpawner::calcCarVelocity() const {
    // Negative because cars drive toward lower z: -30 at the origin, -60 with the spawner at
    // 10000.
    return (object().position().z / 1000.0f * 0.1f + 1.0f) * -30.0f;
}

void ObjectSpawner::onUpdate() {
    engine::Object* skater = _skater.get();
    // Nothing happens until the skater is past the spawner, so at most one batch is laid per
    // frame.
    if (!skater || object().position().z >= skater->position().z) return;
    object().setPosition({0.0f, 0.0f, object().position().z + calcDistance()});
    deleteBackObstacles();
    const float length = object().position().z - _distanceCount;
    // The phase is checked once per batch, so it ends at the first batch start beyond its length
    // rather than exactly on it.
    if ((_spawnCars && length > kCarPhaseLength) || (!_spawnCars && length > kObstaclePhaseLength)) {
        object().setPosition({0.0f, 0.0f, object().position().z + kPhaseGap});
        _spawnCars = !_spawnCars;
        // Measured after the gap has been added, so the empty stretch does not count toward the
        // new phase.
        _distanceCount = object().position().z;
    }
    if (_spawnCars)
        spawnCars();
    else
        spawnObjects();
}

void ObjectSpawner::spawnObjects() {
    // The count must be positive because the spacing below divides by it.
    if (!_templates || !_obstacles || _maxObjects <= 0) return;
    const float z0 = object().position().z;
    const int n = _maxObjects;
    const float D = calcDistance();
    // The product is cut to a whole number and ordinary obstacles come first: at z 3000 with 10
    // objects, 7.5 becomes 7 ordinary ones, followed by 3 hard ones.
    const int k = static_cast<int>(ordinaryShare(z0) * static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        const auto t = i < k ? _templates->getObstacle() : _templates->getObstacleHard();
        // A batch of 10 over 100 units puts one every 10, the last at z0 + 90, which leaves the
        // end free for the next batch.
        const engine::Vec3 at{object().position().x, 0.0f, z0 + D / static_cast<float>(n) * static_cast<float>(i)};
        world().instantiate(t, at, kNoRotation, _obstacles.get());
    }
}

void ObjectSpawner::spawnCars() {
    if (!_templates || !_obstacles || _maxObjects <= 0) return;
    const float z0 = object().position().z;
    const float c = calcCarVelocity();
    // Twice as many as obstacles over the same stretch, hence half the spacing.
    const int count = 2 * _maxObjects;
    const float D = calcDistance();
    for (int i = 0; i < count; ++i) {
        const int lane = random().range(-1, 2);
        // Lanes are 2 units apart: lane -1 lies at x = -2.
        const engine::Vec3 at{2.0f * static_cast<float>(lane), 0.0f,
                              z0 + D / static_cast<float>(count) * static_cast<float>(i)};
        if (engine::Object* car = world().instantiate(_templates->getCar(), at, kNoRotation, _obstacles.get()))
            if (auto* controller = car->getComponent<CarController>()) controller->init(c);
    }
}

void ObjectSpawner::deleteBackObstacles() {
    engine::Object* container = _obstacles.get();
    engine::Object* skater = _skater.get();
    if (!container || !skater) return;
    const float behind = skater->position().z - kKeepBehind;
    for (engine::Object* o : container->children())
        if (o->position().z < behind) world().destroy(o);
}

// Clears everything up to a limit ahead of the skater, and whatever is still behind. The speed is
// estimated from distance, not read from the body.
void ObjectSpawner::deleteFrontObstacles() {
    engine::Object* skater = _skater.get();
    engine::Object* container = _obstacles.get();
    if (!skater || !container) return;
    const float a = skater->position().z;
    const float v = std::min(a * 0.01f + _skaterMinVelocity, _skaterMaxVelocity);
    const float c = calcCarVelocity();
    // Subtracting the negative car speed pushes the limit out, since cars close in by themselves.
    // With skater and spawner at 1000, v = 20 and c = -33, cars go below 1176 and obstacles below
    // 1120.
    const float carLimit = a + 5.5f * v - 2.0f * c;
    const float obstacleLimit = a + 6.0f * v;
    for (engine::Object* o : container->children()) {
        const float limit = o->compareTag("Car") ? carLimit : obstacleLimit;
        if (o->position().z < limit) world().destroy(o);
    }
}

void CarController::reflect(engine::TypeBuilder& t) {
    t.field("_colision", &CarController::_colision);
    t.field("_velocity", &CarController::_velocity);
}

void CarController::onStart() {
    _colision = false;
    Game* game = Game::Instance();
    _skater = game ? game->getSkater() : nullptr;
}

void CarController::onUpdate() {
    engine::Object* skater = _skater.get();
    if (_colision || !skater) return;
    // The speed is set again every frame, also after the car has passed the skater; a collision
    // ends this and leaves the body to the physics.
    if (object().position().z - skater->position().z < 100.0f)
        if (auto* body = object().getComponent<engine::Rigidbody>()) body->setVelocity({0.0f, 0.0f, _velocity});
}

void CarBarricadeController::reflect(engine::TypeBuilder& t) {
    t.field("_colision", &CarBarricadeController::_colision);
}

void CarBarricadeController::onUpdate() {
    Game* game = Game::Instance();
    engine::Object* skater = game ? game->getSkater() : nullptr;
    if (_colision || !skater) return;
    // Same scheme as the cars, with a shorter range and a fixed speed.
    if (object().position().z - skater->position().z < 20.0f)
        if (auto* body = object().getComponent<engine::Rigidbody>()) body->setVelocity({0.0f, 0.0f, -5.0f});
}
