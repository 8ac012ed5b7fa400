#pragma once
// Holds the place of the tutorial ride until it exists: entering the tutorial scene goes straight
// back to the main menu, so the first play still leads somewhere sensible.
#include "engine/behaviour.h"
#include "engine/world.h"

class TutorialStandIn : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TutorialStandIn)
public:
    static void reflect(engine::TypeBuilder&) {}

protected:
    void onStart() override { world().loadScene("SceneMainMenu"); }
};
