#pragma once
// What a game adds to a session that the app runs: something that plays in the player's place,
// settings for benchmark runs, and the game's own facts for the statistics file.
#include <cstdint>
#include <string>
#include <utility>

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

private:
    SessionSettings _settings;
};

}  // namespace engine
