/*
 * Run events edit the last entry of one list, and events that come before the first start are
 * dropped. Distance and coins are copied from the live game when a run starts or ends and whenever
 * the list is read.
 */
#include "bot/RunLog.h"

#include "core/Game.h"
#include "engine/object.h"

namespace {
constexpr std::string_view kClone = "(Clone)";
}

std::string templateNameOf(const engine::Object& object) {
    for (const engine::Object* o = &object; o; o = o->parent()) {
        const std::string& n = o->name();
        // The strict size test keeps an object named just "(Clone)" from giving an empty name,
        // which would read as a run still going.
        if (n.size() > kClone.size() && n.ends_with(kClone)) return n.substr(0, n.size() - kClone.size());
    }
    return object.name();
}

void RunLog::onRunStarted() {
    // Goes before the push, because it writes to the last entry: an unfinished earlier run gets
    // its last figures here.
    updateCurrent();
    _runs.push_back({});
    _down = false;
}

void RunLog::onCollision(const engine::Object& what, bool acted) {
    if (_runs.empty()) return;
    if (!acted) {
        ++_runs.back().ignoredCollisions;
        return;
    }
    if (_down) return;  // the skater ignores contacts while down
    _down = true;
    _runs.back().endedBy = templateNameOf(what);
}

void RunLog::onContinued() {
    if (_runs.empty()) return;
    ++_runs.back().continues;
    _runs.back().endedBy.clear();
    _down = false;
}

void RunLog::onRunEnded() {
    // Goes before the flag is set, since finished runs are skipped and their figures stay frozen.
    updateCurrent();
    if (!_runs.empty()) _runs.back().finished = true;
}

void RunLog::updateCurrent() {
    Game* game = Game::Instance();
    if (!game || _runs.empty() || _runs.back().finished) return;
    _runs.back().distance = game->getScore();
    _runs.back().coins = game->getCoinsCount();
}

const std::vector<RunLog::Run>& RunLog::runs() {
    updateCurrent();
    return _runs;
}

engine::Json RunLog::toJson(bool withIgnoredCollisions) {
    engine::Json list = engine::Json::array();
    for (const Run& r : runs()) {
        engine::Json j = {
            {"distance", r.distance}, {"coins", r.coins}, {"continues", r.continues}, {"finished", r.finished}};
        j["endedBy"] = r.endedBy.empty() ? engine::Json(nullptr) : engine::Json(r.endedBy);
        if (withIgnoredCollisions) j["ignoredCollisions"] = r.ignoredCollisions;
        list.push_back(j);
    }
    return list;
}
