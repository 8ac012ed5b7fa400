#pragma once
// Game services of this device alone: a local player who signs in at once when the device reaches the
// network (or, when told so, fails to), and leaderboards of the ten best scores each, kept in a JSON
// file of the data folder. Showing a leaderboard writes its scores to the log, best first.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameServices.h"

class LocalGameServices : public GameServices {
public:
    static constexpr std::size_t cKeptScores = 10;
    static constexpr const char* cFileName = "leaderboards.json";
    // Ten scores a board take a few hundred bytes; a file far beyond is no leaderboard of ours.
    static constexpr std::size_t cMaxFileBytes = 256 * 1024;

    LocalGameServices(
        std::string dataFolder, bool signInSucceeds, std::function<bool()> networkReachable = [] { return true; });

    void Activate() override {}
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return _signedIn; }
    void ShowLeaderboardUI() override;
    void ReportScore(std::int32_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;

    void setSignInSucceeds(bool succeeds) { _signInSucceeds = succeeds; }
    void signOut() { _signedIn = false; }
    // The kept scores of one leaderboard, best first.
    std::vector<std::int32_t> scores(const std::string& leaderboardId);

    // Each board's kept scores, best first, by leaderboard id.
    using Boards = std::map<std::string, std::vector<std::int32_t>>;
    // The boards a file's text holds (what is not a whole 32-bit score is left out), or nothing when
    // the text is not a leaderboard file.
    static std::optional<Boards> parse(std::string_view text);
    static std::string text(const Boards& boards);

private:
    // The boards, read from the file the first time they are needed and kept: the game is the file's
    // only writer while it holds its data folder, so later reads would only repeat the first.
    Boards& boards();

    std::string _path;
    bool _signInSucceeds;
    std::function<bool()> _networkReachable;
    bool _signedIn = false;
    std::optional<Boards> _boards;
    bool _keepAsideBeforeSave = false;  // the file holds what could not be read
};
