#pragma once
// Fills the street ahead with batches of obstacles and of oncoming cars, alternating, longer with
// speed and harder with distance; clears what lies behind, and on a continue what lies just ahead.
#include "engine/behaviour.h"

class TemplatesList;

class ObjectSpawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ObjectSpawner)
public:
    static void reflect(engine::TypeBuilder& t);

    void reset();
    void deleteFrontObstacles();
    bool getSpawnCars() const { return _spawnCars; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    float calcDistance() const;
    float calcCarVelocity() const;
    void spawnObjects();
    void spawnCars();
    void deleteBackObstacles();
    float skaterForwardVelocity() const;

    int _distance = 0;
    int _maxObjects = 0;
    engine::Handle<engine::Object> _obstacles;
    engine::Handle<engine::Object> _skater;
    float _distanceCount = 0.0f;
    bool _spawnCars = false;
    engine::Handle<TemplatesList> _templates;
    float _skaterMinVelocity = 0.0f;
    float _skaterMaxVelocity = 0.0f;
};

// An oncoming car: drives toward the skater once it is less than 100 units ahead, until it hits something.
class CarController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CarController)
public:
    static void reflect(engine::TypeBuilder& t);
    void init(float pVelocity) { _velocity = pVelocity; }

protected:
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const engine::Contact&) override { _colision = true; }

private:
    bool _colision = false;
    engine::Handle<engine::Object> _skater;
    float _velocity = 0.0f;
};

// An obstacle that rolls slowly toward the skater once it is less than 20 units ahead.
class CarBarricadeController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CarBarricadeController)
public:
    static void reflect(engine::TypeBuilder& t);

protected:
    void onStart() override { _colision = false; }
    void onUpdate() override;
    void onCollisionEnter(const engine::Contact&) override { _colision = true; }

private:
    bool _colision = false;
};
