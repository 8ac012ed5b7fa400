#pragma once
// What a game adds to a session that the app runs: something that plays in the player's place,
// settings for benchmark runs, and the game's own facts for the statistics file.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/reflect.h"

namespace engine {

class World;

struct SessionSettings {
    std::uint64_t seed = 1;
    bool autoplay = false;      // a bot plays
    float botSkill = 1.0f;      // 0 (clumsy) to 1 (best)
    bool invulnerable = false;  // benchmark setting: collisions are counted, never acted on
    // The privacy region a desktop or headless run plays in ("gdpr", "ccpa", "none"), so that its
    // consent dialogs can be seen; empty: as the game's data says.
    std::string consentZone;
    // The day the game takes as today, YYYY-MM-DD (UTC), so that a test needs no clock; empty: the clock's.
    std::string date;
    // The run scene the session starts in is an attempt at the day's street, as the game's daily
    // button starts one (with --scene SceneIngame): for bots and the kill test.
    bool daily = false;
    // The notes of the input file's header (`note KEY TEXT`), in their order: what a recording says
    // about itself for the game (a daily attempt's date and stated end).
    std::vector<std::pair<std::string, std::string>> notes;
};

// Made by the app once its World is ready (App::makeSession), and gone before that World. Behaviours
// reach it through World::session().
class Session {
public:
    explicit Session(SessionSettings settings) : _settings(std::move(settings)) {}
    virtual ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    const SessionSettings& settings() const { return _settings; }
    // Called with the input of the frame about to run (from the window or the input file); a bot
    // writes its touches and tilt here.
    virtual void beforeFrame(long frame, World& world, FrameInput& input) = 0;
    // The game's part of the statistics file (runs played and what ended them), written at exit.
    virtual Json statistics(World& world) = 0;
    // Why the session did not end as its input file said it would (a recording whose replay missed
    // its stated end), or nothing; the app then refuses the run with that message.
    virtual std::optional<std::string> unmetEnd(World& /*world*/) { return std::nullopt; }

private:
    SessionSettings _settings;
};

}  // namespace engine
