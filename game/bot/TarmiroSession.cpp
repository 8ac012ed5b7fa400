#include "bot/TarmiroSession.h"

#include "core/Game.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/PrivacyManager.h"

TarmiroSession::TarmiroSession(engine::World& world, const engine::SessionSettings& settings)
    : engine::Session(settings), _world(world) {
    if (settings.autoplay) _bot.emplace(settings.botSkill, settings.seed);
    _world.setSession(this);
    PrivacyManager::setLocalRegion(settings.consentZone);
}

TarmiroSession::~TarmiroSession() {
    _world.setSession(nullptr);
    PrivacyManager::setLocalRegion({});
}

void TarmiroSession::beforeFrame(long, engine::World& world, engine::FrameInput& input) {
    if (_bot) _bot->play(world, input);
}

engine::Json TarmiroSession::statistics(engine::World&) {
    engine::Json out = engine::Json::object();
    engine::Json runs = _log.toJson(settings().invulnerable);
    out["runsPlayed"] = runs.size();
    out["runs"] = runs;
    out["invulnerable"] = settings().invulnerable;
    out["autoplay"] = settings().autoplay;
    if (settings().autoplay) out["botSkill"] = settings().botSkill;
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

std::unique_ptr<engine::Session> makeTarmiroSession(engine::World& world, const engine::SessionSettings& settings) {
    return std::make_unique<TarmiroSession>(world, settings);
}
