#pragma once
// The tutorial skater's trigger volume: pickups go to the tutorial script (they are shows on its
// HUD, not timed power-ups), anything else in the mask is a collision of the skater.
#include "core/AnimationEvents.h"
#include "core/SkaterCollider.h"
#include "engine/behaviour.h"
#include "engine/physics.h"

class SkaterTutorial;
class Tutorial;

class SkaterColliderTutorial : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SkaterColliderTutorial)
public:
    static void reflect(engine::TypeBuilder& t);

protected:
    void onStart() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onCollisionEnter(const engine::Contact& contact) override;

private:
    Tutorial* tutorial() const;

    engine::Handle<SkaterTutorial> _skater;
    engine::LayerMask _layer;
};

// On the tutorial skater's animated model: passes the jump and duck animations' end events on, as
// the run skater's model does (the tutorial skater is a Skater).
class AnimationEventsTutorial : public AnimationEvents {
    ENGINE_BEHAVIOUR(AnimationEventsTutorial)
public:
    static void reflect(engine::TypeBuilder& t) { AnimationEvents::reflect(t); }
};
