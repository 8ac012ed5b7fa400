#pragma once
// Game services of this device alone: a local player who signs in at once (or, when told so, fails to),
// and leaderboards of the ten best scores each, kept in a JSON file of the data folder. Showing a
// leaderboard writes its scores to the log, best first.
#include <map>
#include <string>
#include <vector>

#include "platform/GameServices.h"

class LocalGameServices : public GameServices {
public:
    static constexpr std::size_t cKeptScores = 10;
    static constexpr const char* cFileName = "leaderboards.json";

    LocalGameServices(std::string dataFolder, bool signInSucceeds);

    void Activate() override {}
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return _signedIn; }
    void ShowLeaderboardUI() override;
    void ReportScore(std::int32_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;

    void setSignInSucceeds(bool succeeds) { _signInSucceeds = succeeds; }
    void signOut() { _signedIn = false; }
    // The kept scores of one leaderboard, best first.
    std::vector<std::int32_t> scores(const std::string& leaderboardId) const;

private:
    using Boards = std::map<std::string, std::vector<std::int32_t>>;
    Boards load() const;

    std::string _path;
    bool _signInSucceeds;
    bool _signedIn = false;
};
