#pragma once
// The game's side of a session: the benchmark setting, the bot and the run log, which listens to
// the runs as the world's session (Game asks World::session() for its run listener). The bot plays
// through the HUD and the screens like a player, so a recorded or replayed session needs nothing more.
#include <memory>
#include <optional>
#include <string>

#include "bot/Bot.h"
#include "bot/RunLog.h"
#include "engine/session.h"

class TarmiroSession : public engine::Session, public RunListener {
public:
    // Attached to `world` until it goes, which must be before the world.
    TarmiroSession(engine::World& world, const engine::SessionSettings& settings);
    ~TarmiroSession() override;

    void beforeFrame(long frame, engine::World& world, engine::FrameInput& input) override;
    engine::Json statistics(engine::World& world) override;
    // A replayed daily attempt that missed its stated end, or whose notes are malformed.
    std::optional<std::string> unmetEnd(engine::World& world) override;

    void onRunStarted() override;
    void onCollision(const engine::Object& what, bool acted) override;
    void onContinued() override;
    void onRunEnded() override;

private:
    void startDailyAttempt();

    engine::World& _world;
    std::optional<Bot> _bot;
    RunLog _log;
    std::optional<std::string> _notesFault;
};

std::unique_ptr<engine::Session> makeTarmiroSession(engine::World& world, const engine::SessionSettings& settings);
