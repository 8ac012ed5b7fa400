#pragma once
// The game-services layer the manager talks to: sign-in of the local player, a leaderboard screen and
// score submission. Outcomes are reported through the callables given.
#include <cstdint>
#include <functional>
#include <string>

class GameServices {
public:
    virtual ~GameServices() = default;

    virtual void Activate() = 0;  // become the engine's social platform
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ReportScore(std::int32_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
};
