/*
 * Pulls the run's numbers from the controller each frame and hands each to write() with its own
 * cache and a formatter that runs only when the label needs new text.
 */
#include "core/LabelsHud.h"

#include <cmath>
#include <string>

#include "core/Game.h"
#include "engine/object.h"
#include "engine/world.h"

void LabelsHud::reflect(engine::TypeBuilder& t) {
    t.field("TextCoins", &LabelsHud::TextCoins);
    t.field("TextDistance", &LabelsHud::TextDistance);
    t.field("TextMultiplier", &LabelsHud::TextMultiplier);
    t.field("TextScore", &LabelsHud::TextScore);
    t.field("TextDebug", &LabelsHud::TextDebug);
}

void LabelsHud::onCreate() {
    // Taken once: if this handle reads null, onUpdate leaves before touching a label.
    _game = Game::Instance();
}

void LabelsHud::onUpdate() {
    const Game* game = _game.get();
    if (!game) return;
    const int score = game->getScore();
    write(TextScore, _shownScore, score, [&] { return std::to_string(score); });
    // The coins label shows getTotalScore(), not to be confused with getScore() above.
    const int coins = game->getTotalScore();
    write(TextCoins, _shownCoins, coins, [&] { return std::to_string(coins); });
    const engine::Object* skater = game->getSkater();
    // Distance is the skater's z itself, so it counts from the world origin and reads 0 without a
    // skater.
    const double distance = skater ? skater->position().z : 0.0;
    // The distance groups its digits as the player's locale does ("1,234 m" in English), in whole
    // metres: the text changes only with the rounded value.
    write(TextDistance, _shownDistance, std::round(distance),
          [&] { return world().platform().formatN0(distance) + " m"; });
    const int multiplier = game->getMultiplier();
    write(TextMultiplier, _shownMultiplier, multiplier, [&] { return std::to_string(multiplier); });
}
