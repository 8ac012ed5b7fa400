/*
 * Signing in and keeping score happen on this device alone. Scores live in one map, filled from
 * the JSON file by boards() at first need; reporting, listing and showing all go through it. A
 * report changes the map and then rewrites the whole file, so the two agree whenever the write
 * succeeds. Authenticate has to succeed before ReportScore will store anything, while reading
 * scores needs no sign-in.
 */
#include "platform/LocalGameServices.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

LocalGameServices::LocalGameServices(std::string dataFolder, bool signInSucceeds,
                                     std::function<bool()> networkReachable)
    : _path(engine::Files::combine(dataFolder, cFileName)),
      _signInSucceeds(signInSucceeds),
      _networkReachable(std::move(networkReachable)) {}

// `done` runs before this returns, and `_signedIn` is already set by then, so the callback may
// report a score at once. A failed attempt also ends an earlier sign-in.
void LocalGameServices::Authenticate(std::function<void(bool)> done) {
    // A sign-in asks the service's servers: without a network it fails, as the platform's would.
    _signedIn = _signInSucceeds && (!_networkReachable || _networkReachable());
    if (done) done(_signedIn);
}

std::optional<LocalGameServices::Boards> LocalGameServices::parse(std::string_view text) {
    // With exceptions turned off, malformed or empty text gives a discarded value, which is not an
    // object and so ends as nullopt.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Boards boards;
    for (const auto& [id, list] : json.items()) {
        if (!list.is_array()) continue;
        auto& scores = boards[id];
        // A bad entry costs only itself: [5, 2.5, 9] keeps 5 and 9, which the sort below turns
        // into 9, 5.
        for (const auto& s : list)
            if (s.is_number_integer() && s >= std::numeric_limits<std::int32_t>::min() &&
                s <= std::numeric_limits<std::int32_t>::max())
                scores.push_back(s.get<std::int32_t>());
        // Sorting ascending over reverse iterators leaves the largest first. ReportScore's binary
        // search relies on that order, and the cut to ten relies on it to drop the lowest.
        std::sort(scores.rbegin(), scores.rend());
        if (scores.size() > cKeptScores) scores.resize(cKeptScores);
    }
    return boards;
}

std::string LocalGameServices::text(const Boards& boards) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [id, list] : boards) json[id] = list;
    // Ids are written as they are: text that is not UTF-8 must not make the write throw.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

LocalGameServices::Boards& LocalGameServices::boards() {
    if (_boards) return *_boards;
    const engine::Files::Reading file = engine::Files::readAtMost(_path, cMaxFileBytes);
    // A missing file is the normal first run: it gives empty boards with no warning and nothing to
    // keep aside.
    if (file.status == engine::Files::ReadStatus::Absent) return _boards.emplace();
    if (file.status == engine::Files::ReadStatus::Read) _boards = parse(file.text);
    if (_boards) return *_boards;
    // Kept beside the new scores rather than replaced by them, as the save and the preferences are.
    _keepAsideBeforeSave = true;
    engine::log::warning("GameServices: " + _path +
                         (file.status == engine::Files::ReadStatus::TooBig
                              ? " is bigger than " + std::to_string(cMaxFileBytes) + " bytes"
                              : std::string(" is not a leaderboard file")) +
                         "; starting from no scores, and the file is kept aside at the next score");
    return _boards.emplace();
}

std::vector<std::int32_t> LocalGameServices::scores(const std::string& leaderboardId) {
    const Boards& all = boards();
    const auto it = all.find(leaderboardId);
    return it == all.end() ? std::vector<std::int32_t>{} : it->second;
}

// `done` hears whether the file was written, not whether the score made the list: an eleventh-best
// score is inserted, cut off again, and still reported as stored if the write succeeds.
void LocalGameServices::ReportScore(std::int32_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    bool stored = false;
    if (_signedIn) {
        Boards& all = boards();
        auto& scores = all[leaderboardId];
        // The descending comparison places a score after its equals: 5 into 9, 5, 1 goes between 5
        // and 1.
        scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
        if (scores.size() > cKeptScores) scores.resize(cKeptScores);
        // This has to come before the write below, which would otherwise replace the unreadable
        // file.
        if (_keepAsideBeforeSave) {
            _keepAsideBeforeSave = false;
            if (const auto aside = engine::Files::keepAside(_path))
                engine::log::warning("GameServices: the leaderboard file that could not be read is kept as " + *aside);
        }
        stored = engine::Files::writeAllText(_path, text(all));
    }
    if (done) done(stored);
}

void LocalGameServices::ShowLeaderboardUI() {
    const Boards& all = boards();
    if (all.empty()) engine::log::info("Leaderboard: no scores yet");
    for (const auto& [id, scores] : all) {
        std::string text = "Leaderboard " + id + ":";
        for (std::size_t i = 0; i < scores.size(); ++i)
            text += " " + std::to_string(i + 1) + ". " + std::to_string(scores[i]);
        engine::log::info(text);
    }
}
