/*
 * Connects a play session to the game's runs. The constructor applies the session's settings to
 * state kept in Game and PrivacyManager and registers the session as run listener; the destructor
 * takes all of that back. In between, frames go to the bot when autoplay created one, and run
 * events go to the log that the statistics are built from.
 */
#include "bot/TarmiroSession.h"

#include "core/Game.h"
#include "engine/object.h"
#include "platform/PrivacyManager.h"

TarmiroSession::TarmiroSession(const engine::SessionSettings& settings) : _settings(settings) {
    Game::setInvulnerable(settings.invulnerable);
    if (settings.autoplay) _bot.emplace(settings.botSkill, settings.seed);
    Game::setRunListener(this);
    PrivacyManager::setLocalRegion(settings.consentZone);
}

// Game tests its listener for null before each report, so clearing it here keeps it from calling a
// session whose log is gone.
TarmiroSession::~TarmiroSession() {
    Game::setRunListener(nullptr);
    Game::setInvulnerable(false);
    PrivacyManager::setLocalRegion({});
}

void TarmiroSession::beforeFrame(long, engine::World& world, engine::FrameInput& input) {
    if (_bot) _bot->play(world, input);
}

engine::Json TarmiroSession::statistics(engine::World&) {
    engine::Json out = engine::Json::object();
    engine::Json runs = _log.toJson();
    out["runsPlayed"] = runs.size();
    out["runs"] = runs;
    out["invulnerable"] = _settings.invulnerable;
    out["autoplay"] = _settings.autoplay;
    if (_settings.autoplay) out["botSkill"] = _settings.botSkill;
    return out;
}

void TarmiroSession::onRunStarted() {
    _log.onRunStarted();
}

void TarmiroSession::onCollision(const engine::Object& what, bool acted) {
    _log.onCollision(what, acted);
}

void TarmiroSession::onContinued() {
    _log.onContinued();
}

void TarmiroSession::onRunEnded() {
    _log.onRunEnded();
}

std::unique_ptr<engine::Session> makeTarmiroSession(engine::World&, const engine::SessionSettings& settings) {
    return std::make_unique<TarmiroSession>(settings);
}
