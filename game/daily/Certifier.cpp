#include "daily/Certifier.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/world.h"
#include "solver/ReplaySearch.h"

namespace Daily {
namespace {

// Seeds tried for one day before it is given up: a street that fails is rare (none of the first
// thousand seeds does to 5 km), sixteen in a row never happen.
constexpr int kMostSeeds = 16;
#if defined(__EMSCRIPTEN__)
// A page has one thread: the search goes on between the frames, this many ride frames at each ask
// (a few milliseconds).
constexpr long kFramesPerAsk = 120;
#else
constexpr long kFramesPerSlice = 2000;  // between two looks at whether the game wants it stopped
#endif

std::string verdictLine(const Date& date, float distance, const Verdict& v, int tried, double seconds,
                        std::uint64_t frames) {
    char figures[96];
    std::snprintf(figures, sizeof figures, "(%llu frames searched, %.2f s)", static_cast<unsigned long long>(frames),
                  seconds);
    const std::string to = std::to_string(static_cast<int>(distance)) + " m ";
    std::string line = "Daily street " + date.text() + ": seed " + std::to_string(v.seed) +
                       (v.passable ? " passable to " : " not passable to ") + to + figures;
    if (tried > 1)
        line += v.passable ? "; it replaces the " + std::to_string(tried - 1) + " seed(s) before it, which were not"
                           : "; no seed of the day was";
    if (v.failed) line += ": " + v.message;
    return line;
}

// Rides the day's seeds in order, in a world of its own, until one is passable.
class SeedChain {
public:
    SeedChain(engine::World& game, const Date& date, float distance)
        : _date(date), _distance(distance), _first(seedOf(date)) {
        _ride.assetSource = game.assets().sharedSource();
        _ride.dataDir = std::filesystem::path(game.files().persistentDataPath()) / "daily-check";
        _ride.side = true;
        _ride.validate = false;  // the game checked every template and scene as it started
    }

    // Goes on for about `frames` ride frames; the street once it is decided.
    std::optional<CertifiedStreet> advance(long frames) {
        if (!_search) {
            SolveRequest request;
            request.seed = _first + static_cast<std::uint64_t>(_tried);
            request.to = _distance;
            _search = std::make_unique<ReplaySearch>(request, _ride);
            ++_tried;
        }
        if (!_search->advance(frames)) return std::nullopt;
        const Verdict v = _search->verdict();
        _search.reset();
        _seconds += v.cpuSeconds;
        _frames += v.frames + v.replayedFrames;
        if (!v.passable && !v.failed && _tried < kMostSeeds) return std::nullopt;  // the next seed
        return CertifiedStreet{v.seed, v.passable, verdictLine(_date, _distance, v, _tried, _seconds, _frames)};
    }

    void forget() {
        _search.reset();
        std::error_code ec;
        std::filesystem::remove_all(_ride.dataDir, ec);
    }

private:
    Date _date;
    float _distance;
    std::uint64_t _first;
    RideSetup _ride;
    std::unique_ptr<ReplaySearch> _search;
    int _tried = 0;
    double _seconds = 0.0;
    std::uint64_t _frames = 0;
};

#if defined(__EMSCRIPTEN__)

class BetweenFrames final : public Certifier {
public:
    BetweenFrames(engine::World& game, const Date& date, float distance) : _chain(game, date, distance) {}
    ~BetweenFrames() override { _chain.forget(); }
    std::optional<CertifiedStreet> poll() override {
        if (!_street) {
            const engine::ThreadLogSilence quiet;  // the rides' game chatter
            _street = _chain.advance(kFramesPerAsk);
        }
        return _street;
    }

private:
    SeedChain _chain;
    std::optional<CertifiedStreet> _street;
};

#else

// The search on a thread of its own; the game's frames only look whether it is done.
class OnItsOwnThread final : public Certifier {
public:
    OnItsOwnThread(engine::World& game, const Date& date, float distance)
        : _chain(game, date, distance), _thread([this] { run(); }) {}
    ~OnItsOwnThread() override {
        _stop = true;
        _thread.join();
    }
    std::optional<CertifiedStreet> poll() override {
        if (!_done) return std::nullopt;
        const std::lock_guard lock(_mutex);
        return _street;
    }

private:
    void run() {
        const engine::ThreadLogSilence quiet;  // the rides' game chatter
        std::optional<CertifiedStreet> street;
        while (!street && !_stop) street = _chain.advance(kFramesPerSlice);
        _chain.forget();
        const std::lock_guard lock(_mutex);
        _street = street;
        _done = street.has_value();
    }

    SeedChain _chain;
    std::mutex _mutex;
    std::optional<CertifiedStreet> _street;
    std::atomic<bool> _done{false};
    std::atomic<bool> _stop{false};
    std::thread _thread;  // last: it starts once everything it uses is made
};

#endif

}  // namespace

std::unique_ptr<Certifier> startCertification(engine::World& game, const Date& date, float distance) {
#if defined(__EMSCRIPTEN__)
    return std::make_unique<BetweenFrames>(game, date, distance);
#else
    return std::make_unique<OnItsOwnThread>(game, date, distance);
#endif
}

}  // namespace Daily
