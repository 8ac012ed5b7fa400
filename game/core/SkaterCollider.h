#pragma once
// The skater's trigger volume: sorts what it touches into coins, power-ups and collisions.
#include "engine/behaviour.h"
#include "engine/physics.h"

class Skater;

class SkaterCollider : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SkaterCollider)
public:
    static void reflect(engine::TypeBuilder& t);

protected:
    void onStart() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onCollisionEnter(const engine::Contact& contact) override;

private:
    engine::Handle<Skater> _skater;
    engine::LayerMask _layer;
};
