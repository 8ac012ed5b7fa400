#pragma once
// Lays one power-up per stretch on a free lane, alternating the magnet and the multiplier.
#include "engine/behaviour.h"
#include "engine/physics.h"

class TemplatesList;

class PowerUpsSpawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PowerUpsSpawner)
public:
    static void reflect(engine::TypeBuilder& t);
    void reset();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void spawnPowerUps();

    engine::LayerMask _layer;
    int _distance = 0;
    bool _multiplicador = false;
    engine::Handle<engine::Object> _powerUps;
    engine::Handle<TemplatesList> _templates;
    engine::Handle<engine::Object> _skater;
};

// A power-up: spins, and rises away when taken. One the skater has left behind stays until the next
// run, but at rest: once it lies `_restBehind` units behind the skater (behind the camera, out of
// sight) its object is switched off, so that it neither spins nor takes part in contact tests.
class PowerUpController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PowerUpController)
public:
    static void reflect(engine::TypeBuilder& t);
    bool taken() const { return _collision; }

protected:
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(const engine::Contact& contact) override;

private:
    bool _collision = false;
    float _takenFor = 0.0f;    // real seconds since taken: it shrinks away quickly, even when the game is slowed
    float _restBehind = 0.0f;  // 0: never rests
    engine::Handle<engine::Object> _skater;
};
