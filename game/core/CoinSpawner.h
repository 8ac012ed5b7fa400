#pragma once
// Lays rows of coins in one lane at a time, leaving out every spot that something occupies.
#include "engine/behaviour.h"
#include "engine/physics.h"

class TemplatesList;

class CoinSpawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CoinSpawner)
public:
    static void reflect(engine::TypeBuilder& t);
    void reset();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void spawnCoins();
    bool spotIsFree(float x, float z);

    engine::LayerMask _layer;
    int _distance = 0;
    int _maxCoins = 0;
    engine::Handle<engine::Object> _coins;
    engine::Handle<engine::Object> _skater;
    engine::Handle<TemplatesList> _templates;
};

// A coin: spins, is pulled toward the skater while the magnet is on, and flies off when taken.
class CoinController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CoinController)
public:
    static void reflect(engine::TypeBuilder& t);
    void init(float pVelocity) { _velocity = pVelocity; }
    void init(float pVelocity, bool pTutorial, engine::Object* pSkater);
    void setImanted() { _imanted = true; }
    bool taken() const { return _collision; }
    bool imanted() const { return _imanted; }

protected:
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(const engine::Contact& contact) override;

private:
    engine::Vec3 pullTarget() const;
    // A pure turn about the vertical axis, advanced by `degrees` from the last one: any tilt is dropped.
    void spin(float degrees);

    // A taken coin pops and shrinks away as it flies off, in real time: it reads the same in the
    // tutorial's slowed moments.
    void popTaken();

    bool _collision = false;
    float _takenFor = 0.0f;
    bool _imanted = false;
    float _velocity = 0.0f;
    engine::Handle<engine::Object> _skater;
    bool _tutorial = false;
    // Degrees about the vertical, within one turn: kept here rather than read back from the rotation,
    // which would cost an Euler round trip every frame.
    float _heading = 0.0f;
};

// True when the contact's other collider is the skater's trigger volume.
bool touchedBySkaterTrigger(const engine::Contact& contact);
