#include "daily/Ghost.h"

#include <string>

#include "core/Game.h"
#include "daily/DailyStreet.h"
#include "daily/GhostRide.h"
#include "engine/log.h"
#include "engine/world.h"

void Ghost::reflect(engine::TypeBuilder& t) {
    t.field("_tint", &Ghost::_tint);
    t.field("_tintShare", &Ghost::_tintShare);
    t.field("_alpha", &Ghost::_alpha);
}

Ghost::Ghost() = default;
Ghost::~Ghost() = default;

void Ghost::onStart() {
    Daily::DailyStreet& daily = Daily::DailyStreet::of(world());
    if (!daily.isAttempt()) return;
    // A watch shows its attempt alone, which may itself be the day's best.
    if (const Game* game = Game::Instance(); game && game->isWatching()) return;
    const std::optional<Daily::DailyRecording> best = daily.best();
    if (!best) return;
    std::string error;
    _ride = Daily::GhostRide::start(world(), *best, error);
    if (!_ride) engine::log::warning("Ghost: the day's best cannot be ridden again (" + error + "); no ghost");
}

// The ride's frame k is shown with the run's frame k: both began with their scene. While the run
// stands still (paused), so does the ghost.
void Ghost::onUpdate() {
    if (!_ride || world().timeScale() == 0.0f) return;
    if (!_ride->step()) {
        end();  // the best crashed here: the ghost has nothing more to show
        return;
    }
    if (!_model.root()) {
        if (const engine::Object* skater = _ride->skater())
            _model = GhostModel::build(world(), *skater, {_tint, _tintShare, _alpha});
        if (engine::Object* root = _model.root()) root->setParent(&object(), false);
    }
    _model.follow();
}

void Ghost::onDestroy() {
    end();
}

void Ghost::end() {
    _model.destroy();
    _ride.reset();
}
