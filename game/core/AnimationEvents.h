#pragma once
// On the skater's animated model: how a jump and a duck end. Each jump clip (Ollie, Kickflip, Spin,
// Grab, started by the "jump0" ... triggers) raises "JumpEnd" at its last frame and the duck clip
// (Crouch) "CrouchEnd" (events in `animations/Skater.json`, written by tools/skaters/make_skaters.py);
// the animator calls these methods by name, and they hand the end to the skater: besides a reset and
// a duck cutting a jump short, that is the only way its jump or duck ends.
#include "engine/behaviour.h"

class Skater;

class AnimationEvents : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AnimationEvents)
public:
    static void reflect(engine::TypeBuilder& t);
    void JumpEnd();
    void CrouchEnd();

private:
    engine::Handle<Skater> _skater;
};
