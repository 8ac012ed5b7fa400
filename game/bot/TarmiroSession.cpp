#include "bot/TarmiroSession.h"

#include "core/Game.h"
#include "engine/object.h"

TarmiroSession::TarmiroSession(const engine::SessionSettings& settings) : _settings(settings) {
    Game::setInvulnerable(settings.invulnerable);
    if (settings.autoplay) _bot.emplace(settings.botSkill, settings.seed);
    // Only input that a file can hold drives the stand-ins, so they serve bots, records and replays.
    if (settings.scriptedInput) _standIn.emplace();
    Game::setRunListener(this);
}

TarmiroSession::~TarmiroSession() {
    Game::setRunListener(nullptr);
    Game::setInvulnerable(false);
}

void TarmiroSession::beforeFrame(long, engine::World& world, engine::FrameInput& input) {
    if (_bot) _bot->play(world, input);
    if (_standIn) _standIn->apply(world, input);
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
    if (_standIn) _standIn->onRunStarted();
}

void TarmiroSession::onCollision(const engine::Object& what, bool acted) { _log.onCollision(what, acted); }

void TarmiroSession::onContinueOffered() {
    if (_standIn) _standIn->onContinueOffered();
}

void TarmiroSession::onContinued() {
    _log.onContinued();
    if (_standIn) _standIn->onContinued();
}

void TarmiroSession::onRunEnded() {
    _log.onRunEnded();
    if (_standIn) _standIn->onRunEnded();
}

std::unique_ptr<engine::Session> makeTarmiroSession(engine::World&, const engine::SessionSettings& settings) {
    return std::make_unique<TarmiroSession>(settings);
}
