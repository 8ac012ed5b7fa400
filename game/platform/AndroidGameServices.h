#pragma once
// The game-services layer on Android: our Java wrapper of the game-services SDK
// (com.tarmiro.platform.GameServicesBridge, android/app/src/main/java), reached through the engine's
// Java bridge. Sign-in and score reports are answered later by messages to the manager's object,
// which hands them here; each answer goes to the oldest request of its kind still waiting.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/java_bridge.h"
#include "platform/GameServices.h"

namespace engine {
class MessageQueue;
}

class AndroidGameServices final : public GameServices {
public:
    static constexpr std::string_view cWrapperClass = "com.tarmiro.platform.GameServicesBridge";

    // `answerTo` names the object whose receiver calls receive(); a request that cannot reach the
    // wrapper fails through `messages`, so that it too is answered later, once.
    AndroidGameServices(engine::java::Bridge bridge, std::string answerTo,
                        std::shared_ptr<engine::MessageQueue> messages, std::string_view wrapperClass = cWrapperClass);

    void Activate() override;
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override;
    void ShowLeaderboardUI() override;
    void ReportScore(std::int32_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;

    void receive(std::string_view handler, const std::optional<std::string>& argument);

private:
    void failLater(const char* handler);

    engine::java::Bridge _bridge;
    engine::java::JavaObject _wrapper;
    std::string _answerTo;
    std::shared_ptr<engine::MessageQueue> _messages;
    std::deque<std::function<void(bool)>> _signIns;
    std::deque<std::function<void(bool)>> _reports;
};
