#pragma once
// The HUD's numbers, written every frame from the run controller: score, coins, distance, multiplier.
#include "engine/behaviour.h"
#include "engine/text.h"

class Game;

class LabelsHud : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LabelsHud)
public:
    static void reflect(engine::TypeBuilder& t);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    static void write(const engine::Handle<engine::TextLabel>& label, std::string text);

    engine::Handle<engine::TextLabel> TextCoins;
    engine::Handle<engine::TextLabel> TextDistance;
    engine::Handle<engine::TextLabel> TextMultiplier;
    engine::Handle<engine::TextLabel> TextScore;
    engine::Handle<engine::TextLabel> TextDebug;  // authored for debugging builds; the run never writes it
    engine::Handle<Game> _game;
};
