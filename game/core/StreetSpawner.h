#pragma once
// Lays the endless street: random segments chained end to end, one whenever the skater passes the
// start of the newest, and removes those that lie far behind.
#include "engine/behaviour.h"

class StreetSpawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(StreetSpawner)
public:
    static void reflect(engine::TypeBuilder& t);
    void reset();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void spawnStreet();

    engine::Handle<engine::Object> _lastLimit;
    engine::Handle<engine::Object> _calles;
    engine::Handle<engine::Object> _skater;
};
