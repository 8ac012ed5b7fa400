#pragma once
// The game's side of a session: the benchmark setting, the bot, the stand-in controls and the run
// log, all listening to the runs through Game's one run listener.
#include <memory>
#include <optional>

#include "bot/Bot.h"
#include "bot/RunLog.h"
#include "bot/StandInControls.h"
#include "engine/session.h"

class TarmiroSession : public engine::Session, public RunListener {
public:
    explicit TarmiroSession(const engine::SessionSettings& settings);
    ~TarmiroSession() override;

    void beforeFrame(long frame, engine::World& world, engine::FrameInput& input) override;
    engine::Json statistics(engine::World& world) override;

    void onRunStarted() override;
    void onCollision(const engine::Object& what, bool acted) override;
    void onContinueOffered() override;
    void onContinued() override;
    void onRunEnded() override;

private:
    engine::SessionSettings _settings;
    std::optional<Bot> _bot;
    std::optional<StandInControls> _standIn;
    RunLog _log;
};

std::unique_ptr<engine::Session> makeTarmiroSession(engine::World& world, const engine::SessionSettings& settings);
