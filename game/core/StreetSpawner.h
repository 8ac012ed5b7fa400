#pragma once
// Lays the endless street: random segments chained end to end, one whenever the skater passes the
// start of the newest, and removes those that lie far behind.
#include "engine/behaviour.h"

class TemplatesList;

class StreetSpawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(StreetSpawner)
public:
    static void reflect(engine::TypeBuilder& t);
    void reset();

protected:
    void onStart() override;
    void onUpdate() override;
    // Takes the skater (and whatever else a spawner needs) at every reset.
    virtual void findPartners();
    // The catalogue the segments are drawn from; nullptr when there is none.
    virtual TemplatesList* catalogue() const;

    engine::Handle<engine::Object> _skater;

private:
    void spawnStreet();

    engine::Handle<engine::Object> _lastLimit;
    engine::Handle<engine::Object> _calles;
};
