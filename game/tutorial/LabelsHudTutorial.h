#pragma once
// Holds the tutorial HUD's labels for the screen's layout; the HUD itself writes them.
#include "engine/behaviour.h"
#include "engine/text.h"

class LabelsHudTutorial : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LabelsHudTutorial)
public:
    static void reflect(engine::TypeBuilder& t) {
        t.field("TextCoins", &LabelsHudTutorial::TextCoins);
        t.field("TextDistance", &LabelsHudTutorial::TextDistance);
        t.field("TextMultiplier", &LabelsHudTutorial::TextMultiplier);
        t.field("TextDebug", &LabelsHudTutorial::TextDebug);
    }

private:
    engine::Handle<engine::TextLabel> TextCoins;
    engine::Handle<engine::TextLabel> TextDistance;
    engine::Handle<engine::TextLabel> TextMultiplier;
    engine::Handle<engine::TextLabel> TextDebug;
};
