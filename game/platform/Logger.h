#pragma once
// The one channel through which the platform services and the store write diagnostic lines:
// "TAG: callerTag - message" at the level the caller names, silenced altogether by `debug`.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/singleton.h"

enum class logType : std::int32_t { debug = 0, warning = 1, error = 2 };

class Logger : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Logger)
public:
    static void reflect(engine::TypeBuilder& t);

    // The logger of the loaded scenes, or nullptr when there is none. Found by search when the cached
    // one is gone, even before the found logger has run its own creation step.
    static Logger* Instance();

    // An empty view stands for an absent piece. Level values other than 0..2 write nothing.
    void LogMessage(std::string_view tag, std::string_view message, logType type);

protected:
    void onCreate() override;

private:
    std::string TAG = "TMRO";
    bool debug = true;
    static engine::SingletonSlot<Logger> _instance;
};

// Logs through the logger when one exists; writes nothing otherwise.
void logMessage(std::string_view tag, std::string_view message, logType type);
