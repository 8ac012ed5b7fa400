/*
 * Callers use the free logMessage, which finds the scene's Logger and passes the line on; without
 * one the line is dropped. The Logger adds its own TAG and picks the engine log level, unless
 * `debug` is off.
 */
#include "platform/Logger.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

engine::SingletonSlot<Logger> Logger::_instance;

void Logger::reflect(engine::TypeBuilder& t) {
    t.field("TAG", &Logger::TAG);
    t.field("debug", &Logger::debug);
}

Logger* Logger::Instance() {
    if (Logger* cached = _instance.get()) return cached;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    // A failed search leaves the slot empty, so the next call searches again.
    _instance = world->findObjectOfType<Logger>();
    return _instance.get();
}

void Logger::LogMessage(std::string_view tag, std::string_view message, logType type) {
    if (!debug) return;
    const auto level = static_cast<std::int32_t>(type);
    if (level < 0 || level > 2) return;
    std::string line;
    // The 5 covers the separators: two characters for ": " and three for " - ", as in "TMRO:
    // PrivacyManager - Awake()".
    line.reserve(TAG.size() + tag.size() + message.size() + 5);
    line.append(TAG).append(": ").append(tag).append(" - ").append(message);
    switch (type) {
        case logType::debug:
            engine::log::info(line);
            break;
        case logType::warning:
            engine::log::warning(line);
            break;
        case logType::error:
            engine::log::error(line);
            break;
    }
}

void Logger::onCreate() {
    LogMessage("Logger", "Awake()", logType::debug);
    // Keeping the object across scene changes keeps the cached instance usable.
    object().setPersistent();
}

void logMessage(std::string_view tag, std::string_view message, logType type) {
    if (Logger* logger = Logger::Instance()) logger->LogMessage(tag, message, type);
}
