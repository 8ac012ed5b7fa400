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

// A power-up: spins, and rises away when taken.
class PowerUpController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PowerUpController)
public:
    static void reflect(engine::TypeBuilder& t) { t.field("_collision", &PowerUpController::_collision); }
    bool taken() const { return _collision; }

protected:
    void onStart() override { _collision = false; }
    void onUpdate() override;
    void onTriggerEnter(const engine::Contact& contact) override;

private:
    bool _collision = false;
};
