// tarmiro-fairness: decides for the streets of given seeds whether some input gets the skater
// through, and reports where none does.
//
//   tarmiro-fairness --seed S [--to D] [--input FILE] [--place TEMPLATE@Z]...
//   tarmiro-fairness --seeds A..B [--to D] [--jobs N] [--json FILE] [--plot FILE.png]
//   tarmiro-fairness --seeds A..B --bot-skill K ...   the bot rides; the solver carries it past its falls
//   tarmiro-fairness ... --keep-states replay          saved states kept as input and played again, as
//                                                      the game's own search keeps them (default: fork)
#include <sys/wait.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "market/StoredValue.h"
#include "report.h"
#include "solver.h"
#include "solver/ReplaySearch.h"
#include "verdict_json.h"

namespace {

constexpr const char* kUsage =
    "usage: tarmiro-fairness (--seed S | --seeds A..B) [--to DISTANCE] [--jobs N] [--json FILE] [--plot FILE.png]\n"
    "                        [--log FILE.jsonl]\n"
    "       tarmiro-fairness --report FILE.json [--report FILE.json]... [--json FILE] [--plot FILE.png]\n"
    "                        [--bot-skill 0..1] [--input FILE] [--place TEMPLATE@Z]... [--assets DIR]\n"
    "                        [--decision-frames N] [--window N] [--keep-states fork|replay]";

struct Options {
    std::uint64_t firstSeed = 1, lastSeed = 1;
    // Set by --seeds and --report, even for a single seed; it selects the summary table over the
    // lone verdict and turns on the progress lines.
    bool many = false;
    SolveRequest request;
    int jobs = 1;
    std::string json, plot;
    std::vector<std::string> reports;  // verdicts saved by earlier runs, to report over together
    std::string log;                   // each verdict as it comes, one JSON a line
    bool replay = false;               // states kept as input (solver/ReplaySearch.h), not as processes
};

// Succeeds only if the whole text is a number that fits T: "12x", an empty text and an overflow
// all fail, and so does "-1" for an unsigned seed.
template <class T>
bool number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
// Floats are read as the save file reads them: libc++ has no floating-point from_chars.
bool number(std::string_view text, float& out) {
    // On failure `out` keeps the value it had.
    const std::optional<float> value = Market::StoredValue::parseNumber(text);
    if (value) out = *value;
    return value.has_value();
}

// An empty result has two meanings, told apart by `error`: left empty it means help was asked for,
// otherwise it holds the message for a bad command line.
std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options o;
    o.request.assetsDir = TARMIRO_ASSETS_DIR;
    // Every option takes a value: they come in pairs.
    for (int i = 1; i < argc; i += 2) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string_view v = hasValue ? std::string_view(argv[i + 1]) : std::string_view();
        auto bad = [&](const char* what) {
            error = std::string(a) + ": " + what;
            return std::nullopt;
        };
        // Only --help may stand last without a value, so past this point `v` is a real argument
        // for every other option.
        if (a != "--help" && !hasValue) return bad("needs a value");
        if (a == "--help") {
            error.clear();
            return std::nullopt;
        } else if (a == "--seed") {
            if (!number(v, o.firstSeed)) return bad("not a seed");
            // One seed is a range whose ends are equal, so the search loops need no case of their
            // own for it.
            o.lastSeed = o.firstSeed;
        } else if (a == "--seeds") {
            const auto dots = v.find("..");
            // For "3..7" `dots` is 1, giving "3" and, two characters further on, "7". The order of
            // the tests matters: the ends are compared before they are subtracted, because an
            // unsigned difference would wrap round when B is below A.
            if (dots == std::string_view::npos || !number(v.substr(0, dots), o.firstSeed) ||
                !number(v.substr(dots + 2), o.lastSeed) || o.lastSeed < o.firstSeed ||
                o.lastSeed - o.firstSeed > 1000000)
                return bad("expects A..B with A <= B");
            o.many = true;
        } else if (a == "--to") {
            // Written as a negated comparison so that a NaN, which compares false with everything,
            // would be refused too.
            if (!number(v, o.request.to) || !(o.request.to > 0.0f) || o.request.to > 100000.0f)
                return bad("expects a distance above 0, at most 100000");
        } else if (a == "--jobs") {
            if (!number(v, o.jobs) || o.jobs < 1 || o.jobs > 64) return bad("expects 1 to 64");
        } else if (a == "--report") {
            o.reports.push_back(std::string(v));
            o.many = true;
        } else if (a == "--log") {
            o.log = v;
        } else if (a == "--json") {
            o.json = v;
        } else if (a == "--plot") {
            o.plot = v;
        } else if (a == "--input") {
            o.request.inputFile = v;
        } else if (a == "--assets") {
            o.request.assetsDir = v;
        } else if (a == "--place") {
            // The last '@' splits the text, so a template name may hold one itself: "a@b@40"
            // places "a@b" at 40. An empty name is refused.
            const auto at = v.rfind('@');
            Placement p;
            if (at == std::string_view::npos || at == 0 || !number(v.substr(at + 1), p.z))
                return bad("expects TEMPLATE@Z");
            p.templateName = v.substr(0, at);
            o.request.placements.push_back(p);
        } else if (a == "--decision-frames") {
            if (!number(v, o.request.decisionFrames) || o.request.decisionFrames < 1 || o.request.decisionFrames > 120)
                return bad("expects 1 to 120");
        } else if (a == "--bot-skill") {
            if (!number(v, o.request.botSkill) || !(o.request.botSkill >= 0.0f && o.request.botSkill <= 1.0f))
                return bad("expects 0 to 1");
        } else if (a == "--keep-states") {
            if (v != "fork" && v != "replay") return bad("expects fork or replay");
            o.replay = v == "replay";
        } else if (a == "--window") {
            if (!number(v, o.request.window) || o.request.window < 1 || o.request.window > 200)
                return bad("expects 1 to 200");
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the options on the command line makes no
    // difference. A skill of 0 is still a riding bot; only a negative value means none.
    if (o.replay && o.request.botSkill >= 0.0f) {
        error = "--bot-skill rides with the fork search only";
        return std::nullopt;
    }
    // A range such as 5..5 is refused as well, since `many` goes by the option used and not by the
    // number of seeds.
    if (o.many && !o.request.inputFile.empty()) {
        error = "--input writes the line of one seed only";
        return std::nullopt;
    }
    return o;
}

// The seeds' searches one after another in this process, their states kept as input.
std::vector<Verdict> solveAllByReplay(const Options& o) {
    const engine::ThreadLogSilence quiet;  // the rides' game chatter
    std::vector<Verdict> out;
    std::string pattern = (std::filesystem::temp_directory_path() / "tarmiro-fairness-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` and returns a pointer into that same buffer, so
    // `pattern` has to outlive every use of `made`.
    const char* made = ::mkdtemp(pattern.data());
    for (std::uint64_t seed = o.firstSeed; seed <= o.lastSeed; ++seed) {
        SolveRequest r = o.request;
        r.seed = seed;
        // Without the folder each seed still gets a verdict, marked as failed, so the result keeps
        // one entry per seed and main ends with 1.
        if (!made) {
            Verdict v;
            v.seed = seed;
            v.failed = true;
            v.message = "cannot make a data folder";
            out.push_back(v);
            continue;
        }
        RideSetup ride;
        ride.assetsDir = r.assetsDir;
        ride.dataDir = std::filesystem::path(made) / "ride";
        out.push_back(solveByReplay(r, ride));
    }
    if (made) {
        // Passing an error code keeps a folder that cannot be removed from throwing, which would
        // lose the verdicts already found.
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
    }
    return out;
}

// Runs the seeds' searches, at most `jobs` at a time, and returns their verdicts in seed order.
std::vector<Verdict> solveAll(const Options& o) {
    if (o.replay) return solveAllByReplay(o);
    std::vector<Verdict> out;
    std::ofstream log;
    // Opened for appending, so lines from earlier runs stay.
    if (!o.log.empty()) log.open(o.log, std::ios::binary | std::ios::app);
    // Running jobs are keyed by pid, which is all that waitpid hands back; finished verdicts are
    // keyed by seed, which sorts them however the jobs end. With 2 jobs and seeds 1..3, seed 2 may
    // end first and make room for 3, yet the result is 1, 2, 3.
    std::map<pid_t, std::unique_ptr<SolveJob>> running;
    std::map<std::uint64_t, Verdict> done;
    std::uint64_t next = o.firstSeed;
    const std::uint64_t total = o.lastSeed - o.firstSeed + 1;
    while (next <= o.lastSeed || !running.empty()) {
        while (next <= o.lastSeed && static_cast<int>(running.size()) < o.jobs) {
            SolveRequest r = o.request;
            r.seed = next++;
            auto job = std::make_unique<SolveJob>(r);
            // No child exists to wait for here, so the verdict is taken at once and the slot stays
            // free for the next seed.
            if (job->pid() <= 0) {
                done.emplace(r.seed, job->verdict());
                continue;
            }
            // std::move is only a cast, so the pid is read before emplace takes the pointer over.
            running.emplace(job->pid(), std::move(job));
        }
        // Happens when the last seeds all ended without a process: there is nothing to wait for,
        // and the outer condition then ends the loop.
        if (running.empty()) continue;
        const pid_t finished = ::waitpid(-1, nullptr, 0);
        const auto it = running.find(finished);
        // Covers a failed wait, which returns -1, as well as a child that is not one of these
        // jobs; both simply go round again.
        if (it == running.end()) continue;
        // Taken before the erase, which destroys the job.
        Verdict v = it->second->verdict();
        running.erase(it);
        if (o.many)
            std::fprintf(stderr, "seed %llu: %s at %.0f (%zu of %llu)\n", static_cast<unsigned long long>(v.seed),
                         v.failed     ? "error"
                         : v.passable ? "passable"
                                      : "unpassable",
                         v.passable ? v.reached : v.stretchTo, done.size() + 1, static_cast<unsigned long long>(total));
        // endl flushes each line, so a run stopped halfway keeps the verdicts logged so far. This
        // must come before `v` is moved away.
        if (log.is_open()) log << toJson(v).dump() << std::endl;
        done.emplace(v.seed, std::move(v));
    }
    for (auto& [seed, v] : done) out.push_back(std::move(v));
    return out;
}

// The verdicts of earlier reports, one per seed (a later file wins), in seed order.
std::optional<std::vector<Verdict>> readReports(const std::vector<std::string>& files, std::string& error) {
    std::map<std::uint64_t, Verdict> bySeed;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        const engine::Json j = engine::Json::parse(in, nullptr, false);
        // Parsing without exceptions yields a discarded value for bad text, so a missing file and
        // a malformed one end in the same message. The tests run left to right, and "verdicts" is
        // looked up only once it is known to exist.
        if (!in.is_open() || j.is_discarded() || !j.is_object() || !j.contains("verdicts") ||
            !j["verdicts"].is_array()) {
            error = file + ": not a report of tarmiro-fairness";
            return std::nullopt;
        }
        for (const engine::Json& e : j["verdicts"]) {
            Verdict v;
            if (!fromJson(e, v)) {
                error = file + ": a verdict it cannot read";
                return std::nullopt;
            }
            // Assignment replaces an earlier entry, where emplace would keep it; this is what lets
            // the later file win.
            bySeed[v.seed] = std::move(v);
        }
    }
    std::vector<Verdict> out;
    for (auto& [seed, v] : bySeed) out.push_back(std::move(v));
    return out;
}

}  // namespace

// Exit codes: 0 for a finished run or help, 1 for a failed verdict or an output that could not be
// written, 2 for a bad command line or an unreadable report. A street found unpassable is a result
// and does not by itself change the code.
int main(int argc, char** argv) {
    std::string error;
    const auto options = parse(argc, argv, error);
    if (!options) {
        if (error.empty()) {
            std::cout << kUsage << "\n";
            return 0;
        }
        std::cerr << "tarmiro-fairness: " << error << "\n" << kUsage << "\n";
        return 2;
    }
    std::vector<Verdict> verdicts;
    // Given any saved report, no search runs at all, and seeds named beside it have no effect.
    if (options->reports.empty()) {
        verdicts = solveAll(*options);
    } else if (auto read = readReports(options->reports, error)) {
        verdicts = std::move(*read);
    } else {
        std::cerr << "tarmiro-fairness: " << error << "\n";
        return 2;
    }
    engine::Json out;
    if (options->many) {
        const FairnessReport report = summarise(verdicts);
        out = toJson(report, verdicts);
        std::cout << formatTable(report);
        // A plot that cannot be written ends the run before the JSON file is opened.
        if (!options->plot.empty() && !writePlot(report, options->plot)) {
            std::cerr << "tarmiro-fairness: cannot write " << options->plot << "\n";
            return 1;
        }
    } else {
        // front() needs at least one verdict: this branch is reached only with a single seed and
        // no reports, and both ways of solving return one verdict for it.
        out = toJson(verdicts.front());
        std::cout << out.dump(1) << "\n";
    }
    if (!options->json.empty()) {
        std::ofstream file(options->json, std::ios::binary | std::ios::trunc);
        file << out.dump(1) << "\n";
        // A file that would not open leaves the stream failed, so this one test after writing
        // covers that case too.
        if (!file) {
            std::cerr << "tarmiro-fairness: cannot write " << options->json << "\n";
            return 1;
        }
    }
    // Looked at last, so that the table and the JSON are already out when some seed failed.
    for (const Verdict& v : verdicts)
        if (v.failed) return 1;
    return 0;
}
