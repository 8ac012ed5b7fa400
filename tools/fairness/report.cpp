/*
 * Condenses verdicts on single streets into figures over all of them. summarise() does the
 * counting, by distance band, by pattern of obstacles, by the bot's stretches and along the
 * plotted curve; toJson() and formatTable() lay out its result and work out shares from the
 * counts. A failed verdict is counted as an error and enters none of the shares. An unpassable
 * street still counts as good up to the place where it stops.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "verdict_json.h"

namespace {
constexpr float kBandEdges[] = {0.0f, 1000.0f, 2500.0f, 5000.0f, 10000.0f};
constexpr float kPlotStep = 100.0f;
constexpr std::size_t kSeedsPerPattern = 8;

// Where a street stops being passable, or past its end.
float firstUnpassable(const Verdict& v) {
    // Infinity lets callers compare distances without a special case for a passable street. A
    // failed verdict gets it as well, so callers must sort those out first.
    return v.passable || v.failed ? INFINITY : v.stretchTo;
}
}  // namespace

// Builds a name under which similar dead ends are counted together. A fall over "bin" near a
// "bench" and two cars gives "obstacles: bin with 2 cars, bench". The set drops repeats and fixes
// the order, so the order of `around` cannot split a pattern.
std::string patternOf(const Verdict& v) {
    std::string name = std::string(v.carPhase ? "cars" : "obstacles") + ": " + v.fellOver;
    std::set<std::string> others;
    int cars = 0;
    for (const StreetThing& t : v.around) {
        // Only things within 15 m on either side count: for a stretch ending at 400, those from
        // 385 to 415.
        if (std::fabs(t.z - v.stretchTo) > 15.0f) continue;
        if (t.car)
            ++cars;
        else if (t.templateName != v.fellOver)
            others.insert(t.templateName);
    }
    if (cars > 0) others.insert(std::to_string(cars) + (cars == 1 ? " car" : " cars"));
    if (!others.empty()) {
        name += " with ";
        bool first = true;
        for (const std::string& o : others) {
            name += (first ? "" : ", ") + o;
            first = false;
        }
    }
    return name;
}

FairnessReport summarise(const std::vector<Verdict>& verdicts) {
    FairnessReport r;
    r.seeds = static_cast<int>(verdicts.size());
    for (const Verdict& v : verdicts) r.to = std::max(r.to, v.to);
    for (std::size_t b = 0; b + 1 < std::size(kBandEdges); ++b) {
        // No band starts at or past the longest distance: with r.to = 3000 the bands are 0–1000,
        // 1000–2500 and 2500–3000.
        if (kBandEdges[b] >= r.to) break;
        r.bands.push_back({kBandEdges[b], std::min(kBandEdges[b + 1], r.to)});
    }
    std::map<std::string, StretchPattern> patterns;
    for (const Verdict& v : verdicts) {
        if (v.failed) {
            ++r.errors;
            continue;
        }
        r.cpuSeconds += v.cpuSeconds;
        const float end = firstUnpassable(v);
        // The minimum turns the infinity of a passable street into the length that was tested.
        r.kilometres += std::min(end, v.to) / 1000.0;
        for (BandShare& b : r.bands) {
            if (end < b.from) continue;
            ++b.reaching;
            // A band leaves its far edge to the next one: a street that stops at exactly 1000
            // passes 0–1000 and fails in 1000–2500. The band that ends at r.to has no next one, so
            // it includes its edge.
            if (end < b.to || (b.to == r.to && end <= b.to)) ++b.unpassable;
        }
        if (!v.passable) {
            StretchPattern& p = patterns[patternOf(v)];
            p.name = patternOf(v);
            ++p.count;
            // The count goes on; only the list of example seeds stops at eight.
            if (p.seeds.size() < kSeedsPerPattern) p.seeds.push_back(v.seed);
        }
    }
    for (auto& [name, p] : patterns) r.patterns.push_back(p);
    for (const Verdict& v : verdicts) {
        if (v.failed || v.bot.empty()) continue;
        // The first verdict with bot results sets the bands. Later ones are matched by index, so
        // they need the same bands in the same order.
        if (r.bot.empty())
            for (const BotBand& b : v.bot)
                if (b.from < r.to) {
                    BotShare share;
                    share.from = b.from;
                    share.to = std::min(b.to, r.to);
                    r.bot.push_back(share);
                }
        for (std::size_t i = 0; i < r.bot.size() && i < v.bot.size(); ++i) {
            BotShare& share = r.bot[i];
            // A stretch counts for the bot only if the street can be passed up to its end: one
            // blocked at 900 says nothing about the bot's riding in 0–1000.
            if (firstUnpassable(v) < share.to) continue;
            ++share.stretches;
            if (!v.bot[i].fell)
                ++share.passed;
            else
                ++share.fellOver[v.bot[i].fellOver];
        }
    }
    // The patterns arrive in name order from the map, and a stable sort keeps that order among
    // equal counts.
    std::stable_sort(r.patterns.begin(), r.patterns.end(),
                     [](const StretchPattern& a, const StretchPattern& b) { return a.count > b.count; });
    const int decided = r.seeds - r.errors;
    // Half a metre of slack keeps the last sample when r.to falls just short of a step: 299.6
    // still gives one at 300.
    for (float d = 0.0f; d <= r.to + 0.5f; d += kPlotStep) {
        int passable = 0;
        for (const Verdict& v : verdicts)
            if (!v.failed && firstUnpassable(v) > d) ++passable;
        r.passableShare.push_back(decided > 0 ? static_cast<float>(passable) / static_cast<float>(decided) : 0.0f);
    }
    return r;
}

engine::Json toJson(const FairnessReport& report, const std::vector<Verdict>& verdicts) {
    engine::Json j = engine::Json::object();
    j["to"] = report.to;
    j["seeds"] = report.seeds;
    j["errors"] = report.errors;
    j["cpuSeconds"] = std::round(report.cpuSeconds * 10.0) / 10.0;
    j["kilometres"] = std::round(report.kilometres * 10.0) / 10.0;
    // Worked out from the unrounded sums, so the rounding above does not add to its error.
    j["cpuSecondsPerKilometre"] =
        report.kilometres > 0 ? std::round(report.cpuSeconds / report.kilometres * 1000.0) / 1000.0 : 0.0;
    engine::Json bands = engine::Json::array();
    for (const BandShare& b : report.bands) {
        engine::Json e = engine::Json::object();
        e["from"] = b.from;
        e["to"] = b.to;
        e["reaching"] = b.reaching;
        e["unpassable"] = b.unpassable;
        // The share that cannot be passed; in the bot's bands below, `share` is the part ridden
        // through.
        e["share"] = b.reaching > 0 ? static_cast<double>(b.unpassable) / b.reaching : 0.0;
        bands.push_back(e);
    }
    j["bands"] = bands;
    engine::Json patterns = engine::Json::array();
    for (const StretchPattern& p : report.patterns)
        patterns.push_back({{"pattern", p.name}, {"count", p.count}, {"seeds", p.seeds}});
    j["patterns"] = patterns;
    if (!report.bot.empty()) {
        engine::Json bot = engine::Json::array();
        for (const BotShare& b : report.bot)
            bot.push_back({{"from", b.from},
                           {"to", b.to},
                           {"stretches", b.stretches},
                           {"passed", b.passed},
                           {"share", b.stretches > 0 ? static_cast<double>(b.passed) / b.stretches : 0.0},
                           {"fellOver", b.fellOver}});
        j["bot"] = bot;
    }
    engine::Json share = engine::Json::array();
    for (std::size_t i = 0; i < report.passableShare.size(); ++i)
        share.push_back({static_cast<double>(i) * kPlotStep, report.passableShare[i]});
    j["passableShare"] = share;
    // The verdicts go in whole under the key that readReports() looks for, so a saved report can
    // be read again and merged with others.
    engine::Json all = engine::Json::array();
    for (const Verdict& v : verdicts) all.push_back(toJson(v));
    j["verdicts"] = all;
    return j;
}

std::string formatTable(const FairnessReport& report) {
    std::string out = "| Band | Streets reaching it | With an unpassable stretch | Share |\n|---|---|---|---|\n";
    char line[160];
    for (const BandShare& b : report.bands) {
        // %g drops trailing zeros, so a band reads "1–2.5 km".
        std::snprintf(line, sizeof line, "| %g–%g km | %d | %d | %.1f %% |\n", b.from / 1000.0, b.to / 1000.0,
                      b.reaching, b.unpassable, b.reaching > 0 ? 100.0 * b.unpassable / b.reaching : 0.0);
        out += line;
    }
    if (!report.patterns.empty()) {
        out += "\n| Pattern | Streets | Seeds |\n|---|---|---|\n";
        for (const StretchPattern& p : report.patterns) {
            std::string seeds;
            for (std::uint64_t s : p.seeds) seeds += (seeds.empty() ? "" : ", ") + std::to_string(s);
            std::snprintf(line, sizeof line, "| %s | %d | ", p.name.c_str(), p.count);
            out += line + seeds + " |\n";
        }
    }
    if (!report.bot.empty()) {
        out +=
            "\n| Band | Passable stretches | The bot rode through | Share | Most falls over |\n|---|---|---|---|---|\n";
        for (const BotShare& b : report.bot) {
            std::string worst;
            int most = 0;
            // On a tie the first name in map order stays. Without falls the cell is empty.
            for (const auto& [name, n] : b.fellOver)
                if (n > most) most = n, worst = name + " (" + std::to_string(n) + ")";
            std::snprintf(line, sizeof line, "| %g–%g km | %d | %d | %.1f %% | ", b.from / 1000.0, b.to / 1000.0,
                          b.stretches, b.passed, b.stretches > 0 ? 100.0 * b.passed / b.stretches : 0.0);
            out += line + worst + " |\n";
        }
    }
    std::snprintf(line, sizeof line,
                  "\n%d streets, %d errors, %.1f km decided in %.0f s of processor time (%.3f s/km)\n", report.seeds,
                  report.errors, report.kilometres, report.cpuSeconds,
                  report.kilometres > 0 ? report.cpuSeconds / report.kilometres : 0.0);
    out += line;
    return out;
}
