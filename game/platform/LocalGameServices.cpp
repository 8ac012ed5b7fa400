#include "platform/LocalGameServices.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

LocalGameServices::LocalGameServices(std::string dataFolder, bool signInSucceeds)
    : _path(engine::Files::combine(dataFolder, cFileName)), _signInSucceeds(signInSucceeds) {}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
    _signedIn = _signInSucceeds;
    if (done) done(_signedIn);
}

LocalGameServices::Boards LocalGameServices::load() const {
    Boards boards;
    const auto text = engine::Files::readAllText(_path);
    if (!text) return boards;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::log::warning("GameServices: " + _path + " is not a leaderboard file; starting from no scores");
        return boards;
    }
    for (const auto& [id, list] : json.items()) {
        if (!list.is_array()) continue;
        auto& scores = boards[id];
        for (const auto& s : list)
            if (s.is_number_integer()) scores.push_back(s.get<std::int32_t>());
        std::sort(scores.rbegin(), scores.rend());
        if (scores.size() > cKeptScores) scores.resize(cKeptScores);
    }
    return boards;
}

std::vector<std::int32_t> LocalGameServices::scores(const std::string& leaderboardId) const {
    const Boards boards = load();
    const auto it = boards.find(leaderboardId);
    return it == boards.end() ? std::vector<std::int32_t>{} : it->second;
}

void LocalGameServices::ReportScore(std::int32_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    bool stored = false;
    if (_signedIn) {
        Boards boards = load();
        auto& scores = boards[leaderboardId];
        scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
        if (scores.size() > cKeptScores) scores.resize(cKeptScores);
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [id, list] : boards) json[id] = list;
        stored = engine::Files::writeAllText(_path, json.dump(2) + "\n");
    }
    if (done) done(stored);
}

void LocalGameServices::ShowLeaderboardUI() {
    const Boards boards = load();
    if (boards.empty()) engine::log::info("Leaderboard: no scores yet");
    for (const auto& [id, scores] : boards) {
        std::string text = "Leaderboard " + id + ":";
        for (std::size_t i = 0; i < scores.size(); ++i)
            text += " " + std::to_string(i + 1) + ". " + std::to_string(scores[i]);
        engine::log::info(text);
    }
}
