#include "core/LabelsHud.h"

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
    _game = Game::Instance();
}

void LabelsHud::write(const engine::Handle<engine::TextLabel>& label, std::string text) {
    if (auto* l = label.get()) l->setText(std::move(text));
}

void LabelsHud::onUpdate() {
    const Game* game = _game.get();
    if (!game) return;
    write(TextScore, std::to_string(game->getScore()));
    write(TextCoins, std::to_string(game->getTotalScore()));
    const engine::Object* skater = game->getSkater();
    const double distance = skater ? skater->position().z : 0.0;
    // The distance groups its digits as the player's locale does ("1,234 m" in English).
    write(TextDistance, world().platform().formatN0(distance) + " m");
    write(TextMultiplier, std::to_string(game->getMultiplier()));
}
