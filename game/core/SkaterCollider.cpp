/*
 * Sorts each trigger contact on the chosen layers by tag: coins and power-ups go to the Game and
 * then to the feedback, and everything else counts as an obstacle that can bring the skater down.
 */
#include "core/SkaterCollider.h"

#include "core/Game.h"
#include "core/RunFeedback.h"
#include "core/Skater.h"
#include "engine/log.h"
#include "engine/object.h"

void SkaterCollider::reflect(engine::TypeBuilder& t) {
    t.field("_skater", &SkaterCollider::_skater);
    t.field("_layer", &SkaterCollider::_layer);
}

void SkaterCollider::onStart() {
    if (Game* game = Game::Instance())
        if (engine::Object* skater = game->getSkater()) _skater = skater->getComponent<Skater>();
}

void SkaterCollider::onTriggerEnter(const engine::Contact& contact) {
    const engine::Object& other = *contact.other;
    if (!_layer.contains(other.layer())) return;
    Game* game = Game::Instance();
    RunFeedback* feedback = RunFeedback::find(world());
    if (other.compareTag("Coin")) {
        if (game) game->addCoin();
        if (feedback && game) feedback->coinTaken(other, game->getMultiplier());
    } else if (other.compareTag("Multiplicador") || other.compareTag("Iman")) {
        if (game) game->setPowerUp(other.tag());
        if (feedback) feedback->powerUpTaken(other, other.tag());
    } else if (Skater* skater = _skater.get()) {
        // The Game may refuse a collision, which then has no effect here; without a Game every
        // collision counts.
        if (!game || game->reportCollision(other)) {
            // Read before setCollision, which marks the skater as down: read afterwards it would
            // always be true and no crash would show.
            const bool wasDown = skater->isDown();
            skater->setCollision(other.compareTag("CollisionBack"));
            if (feedback && !wasDown) feedback->crash(skater->object());
        }
    }
}

void SkaterCollider::onCollisionEnter(const engine::Contact&) {
    engine::log::info("col");
}
