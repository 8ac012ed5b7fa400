#pragma once
// The HUD's numbers, kept up to date every frame from the run controller: score, coins, distance, multiplier.
#include <limits>
#include <string>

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
    // What a label was last given, so that an unchanged number is not formatted again.
    struct Shown {
        double value = std::numeric_limits<double>::quiet_NaN();  // equal to nothing: the first write happens
        std::string text;
    };
    // Sets the label to text() unless it still shows what that gave for the same `value`: formatting
    // is most of the cost, and the numbers change a few times a second at most.
    template <class Text>
    static void write(const engine::Handle<engine::TextLabel>& label, Shown& shown, double value, Text&& text) {
        engine::TextLabel* l = label.get();
        if (!l || (value == shown.value && l->text() == shown.text)) return;
        shown = {value, text()};
        l->setText(shown.text);
    }

    engine::Handle<engine::TextLabel> TextCoins;
    engine::Handle<engine::TextLabel> TextDistance;
    engine::Handle<engine::TextLabel> TextMultiplier;
    engine::Handle<engine::TextLabel> TextScore;
    engine::Handle<engine::TextLabel> TextDebug;  // authored for debugging builds; the run never writes it
    engine::Handle<Game> _game;
    Shown _shownScore, _shownCoins, _shownDistance, _shownMultiplier;
};
