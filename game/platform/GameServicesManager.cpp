/*
 * Wraps one game-services layer, chosen in onCreate by platform, behind sign-in, score and
 * leaderboard calls. Connect is the route to a sign-in and records its outcome in `connected`;
 * score and leaderboard calls are dropped unless the last recorded sign-in worked and the network
 * is up. When the layer itself no longer reports the player signed in, they sign in again first
 * and finish in the callback. Callbacks that touch the manager hold a handle to it, since an
 * answer may outlive it.
 */
#include "platform/GameServicesManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/AndroidGameServices.h"
#include "platform/LocalGameServices.h"
#include "platform/Logger.h"

engine::SingletonSlot<GameServicesManager> GameServicesManager::instance;

namespace {
constexpr std::string_view kTag = "GameServicesManager";
void line(std::string_view message) {
    logMessage(kTag, message, logType::debug);
}
const char* trueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

std::int32_t roundHalfToEven(float value) {
    const double v = value;
    const double below = std::floor(v);
    const double fraction = v - below;
    double rounded = fraction > 0.5 ? below + 1 : below;
    // 2.5 gives `below` 2 and stays 2, 3.5 gives 3 and becomes 4, and -2.5 gives -3 and becomes
    // -2.
    if (fraction == 0.5 && std::fmod(below, 2.0) != 0.0) rounded = below + 1;
    // The limits are doubles because a float cannot hold 2147483647 exactly. NaN would pass
    // through the clamp and make the cast undefined, so callers must keep it out, as reportScore
    // does.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(rounded, lowest, highest));
}

void GameServicesManager::reflect(engine::TypeBuilder& t) {
    t.field("headlessSignIn", &GameServicesManager::headlessSignIn);
}

GameServicesManager* GameServicesManager::GetInstance() {
    return instance.get();
}

void GameServicesManager::onCreate() {
    const std::string& platform = world().platform().platformName();
    if (platform == "Android") {
        _services = std::make_unique<AndroidGameServices>(engine::java::Bridge::process(), object().name(),
                                                          world().messageQueue());
    } else {
        const bool headless = platform == "Headless";
        engine::Platform& system = world().platform();
        // The second argument is true on a desktop run whatever `headlessSignIn` says; a headless
        // run passes the field's value.
        _services =
            std::make_unique<LocalGameServices>(world().files().persistentDataPath(), !headless || headlessSignIn,
                                                [&system] { return system.networkReachable(); });
    }
    // Only a manager that finds the slot empty takes it and persists; a later one still has its
    // own layer, made above.
    if (!instance) {
        instance = this;
        object().setPersistent();
    }
}

void GameServicesManager::receiveMessage(std::string_view handler, const std::optional<std::string>& argument) {
    // The cast is null for the local layer or a replacement of another type, and the message is
    // then dropped.
    if (auto* android = dynamic_cast<AndroidGameServices*>(_services.get())) android->receive(handler, argument);
}

bool GameServicesManager::networkReachable() const {
    return world().platform().networkReachable();
}

void GameServicesManager::Connect(std::function<void(bool)> callback) {
    line("Connect");
    _services->Activate();
    _services->Authenticate([self = engine::Handle<GameServicesManager>(this), callback](bool result) {
        line(std::string("Connection completed: ") + trueFalse(result));
        if (callback) callback(result);
        // Set only after the caller's step: inside it `connected` still holds the previous outcome.
        if (GameServicesManager* manager = self.get()) manager->connected = result;
    });
}

void GameServicesManager::OpenLeaderboard() {
    if (!connected || !networkReachable()) return;
    if (_services->IsAuthenticated()) {
        _services->ShowLeaderboardUI();
        return;
    }
    Connect([self = engine::Handle<GameServicesManager>(this)](bool ok) {
        if (GameServicesManager* manager = self.get(); ok && manager) manager->_services->ShowLeaderboardUI();
    });
}

void GameServicesManager::reportScore(float pScore, const std::string& id) {
    // Nothing is queued: a score reported offline or before a successful sign-in is not kept for
    // later.
    if (!connected || !networkReachable()) return;
    if (!std::isfinite(pScore)) {
        engine::log::warning("GameServicesManager: refused a score that is not a number");
        return;
    }
    const std::int32_t rounded = roundHalfToEven(pScore);
    if (_services->IsAuthenticated()) {
        Report(rounded, id);
        return;
    }
    // The rounded score and a copy of the id travel with the callback, because the answer can come
    // after this call has returned.
    Connect([self = engine::Handle<GameServicesManager>(this), rounded, id](bool ok) {
        if (GameServicesManager* manager = self.get(); ok && manager) manager->Report(rounded, id);
    });
}

void GameServicesManager::Report(std::int32_t score, const std::string& id) {
    _services->ReportScore(score, id, [](bool ok) { line(std::string("Score reported: ") + trueFalse(ok)); });
}
