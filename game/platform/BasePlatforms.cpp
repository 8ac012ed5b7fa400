/*
 * Keeps the callable that carries answers back to the game; until Initialize() has set one,
 * answers are dropped without an error.
 */
#include "platform/BasePlatforms.h"

#include "platform/Logger.h"

void BasePlatforms::Initialize(PlatformCallback callback) {
    logMessage("BasePlatform", "Initialize", logType::debug);
    if (!callback) logMessage("BasePlatform", "Callback not assigned", logType::debug);
    this->callback = std::move(callback);
}

void BasePlatforms::Callback(const std::string& method, const std::string& value) {
    if (callback) callback(method, value);
}
