#include "bot/TarmiroSession.h"

#include <thread>

#include "core/Game.h"
#include "daily/DailyStreet.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/PrivacyManager.h"

TarmiroSession::TarmiroSession(engine::World& world, const engine::SessionSettings& settings)
    : engine::Session(settings), _world(world) {
    if (settings.autoplay) _bot.emplace(settings.botSkill, settings.seed);
    _world.setSession(this);
    PrivacyManager::setLocalRegion(settings.consentZone);
    // A recorded daily attempt rides its own street from the run scene the app starts in.
    _notesFault = Daily::DailyStreet::of(world).replayNotes(settings.notes);
    if (_notesFault) engine::log::error("the input file's notes: " + *_notesFault);
    if (settings.daily && !_notesFault) startDailyAttempt();
}

// The run scene the app is about to load rides the day's street, once it is certified: the session
// waits for the search here, before the first frame, as the daily button waits to be offered.
void TarmiroSession::startDailyAttempt() {
    Daily::DailyStreet& daily = Daily::DailyStreet::of(_world);
    while (!daily.certified() && daily.verdict().empty()) std::this_thread::yield();
    if (!daily.startAttempt()) engine::log::error("--daily: " + daily.verdict());
    daily.best();  // read now: a damaged file is told of before the first attempt
}

std::optional<std::string> TarmiroSession::unmetEnd(engine::World& world) {
    if (_notesFault) return _notesFault;
    return Daily::DailyStreet::of(world).unmetEnd();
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
