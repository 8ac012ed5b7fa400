#include "solver/ReplaySearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "core/ObjectSpawner.h"
#include "core/Skater.h"

namespace {

constexpr std::size_t kMostThings = 32;

// The processor time of this thread (the search's, not the game's beside it).
double threadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ReplaySearch::ReplaySearch(const SolveRequest& request, RideSetup ride) : _request(request), _setup(std::move(ride)) {
    _setup.seed = request.seed;
    _setup.placements = request.placements;
    _verdict.seed = request.seed;
    _verdict.to = request.to;
}

ReplaySearch::~ReplaySearch() = default;

void ReplaySearch::rideAgain(const std::vector<engine::FrameInput>& input, std::size_t inputs) {
    _play.reset();
    _ride.reset();  // before its folder is emptied for the next
    // Each ride starts from an empty folder, as the first did: nothing an earlier one saved leaks in.
    std::error_code ec;
    std::filesystem::remove_all(_setup.dataDir, ec);
    std::filesystem::create_directories(_setup.dataDir, ec);
    _ride = std::make_unique<Ride>(_setup);
    _play = std::make_unique<LinePlay>(*_ride);
    // The ride's first frame was stepped as it was made, with no input, as every line's was.
    for (std::size_t i = 1; i < inputs; ++i) _ride->step(input[i]);
    _verdict.replayedFrames += inputs > 0 ? inputs - 1 : 0;
}

void ReplaySearch::begin() {
    _cpuStart = threadCpuSeconds();
    _wallStart = wallSeconds();
    rideAgain({}, 0);
    _lastFrame =
        static_cast<long>(std::ceil(_request.to / std::max(_ride->skater().getMinVelocity(), 1.0f) * 60.0f)) + 600;
}

bool ReplaySearch::advance(long frames) {
    if (_done) return true;
    try {
        if (!_ride) begin();
        for (long n = 0; n < frames && !_done; ++n) {
            if (_ride->z() >= _request.to) {
                passed();
                break;
            }
            if ((_ride->frame() - 1) % _request.decisionFrames == 0 && !_restored) {
                decide();
                if (_done) break;
                if (_restored) continue;  // the line died there and another stands in its place
            }
            _restored = false;
            _ride->step(_play->input(_line));
            ++_verdict.frames;
            if (_ride->skater().isDown()) {
                fell();
            } else if (_ride->frame() > _lastFrame) {
                _verdict.failed = true;
                _verdict.message = "the skater stopped short of " + std::to_string(_request.to);
                finish();
            }
        }
    } catch (const std::exception& e) {
        _verdict.failed = true;
        _verdict.message = e.what();
        finish();
    }
    return _done;
}

bool ReplaySearch::markVisited(std::uint64_t key) {
    key = LinePlay::visitedKey(key, _depth);
    if (_visited.size() * 4 >= _request.visitedSlots * 3) return true;  // full: explore without the shortcut
    return _visited.insert(key).second;
}

void ReplaySearch::decide() {
    const Decision d = _play->decide(_line);
    if (!d.worthSearching) {
        _line.choice = d.choices.front();
        return;
    }
    if (!markVisited(_play->stateKey(_line))) {
        lineDied();
        return;
    }
    // The decision points that fell out of the window are no longer needed: every line from here on
    // descends from the ones after them.
    while (!_saved.empty() && _saved.front().depth <= _depth - _request.window) _saved.pop_front();
    _saved.push_back({_ride->inputs().size(), _line, d.choices, 1, _depth, _ride->z()});
    ++_verdict.forks;
    ++_depth;
    _play->take(_line, d.choices.front());
}

void ReplaySearch::fell() {
    const float z = _ride->z();
    ++_verdict.falls;
    _verdict.reached = std::max(_verdict.reached, z);
    if (z > _fallZ) {
        _fallZ = z;
        _verdict.stretchTo = z;
        _verdict.speed = _ride->skater().calcVelocity(z);
        _verdict.fellOver = _ride->fellOver();
        const ObjectSpawner* spawner = _ride->world().findObjectOfType<ObjectSpawner>();
        _verdict.carPhase = spawner && spawner->getSpawnCars();
        _verdict.around = _play->thingsAround(z, kMostThings);
    }
    lineDied();
}

// Goes back to the latest decision point with a choice left; with none left in the window, no line
// gets through from the oldest of them.
void ReplaySearch::lineDied() {
    float oldest = _ride->z();
    while (!_saved.empty() && _saved.back().next >= _saved.back().choices.size()) {
        oldest = _saved.back().z;
        _saved.pop_back();
    }
    if (_saved.empty()) {
        _verdict.stretchFrom = oldest;
        _verdict.passable = false;
        finish();
        return;
    }
    restore(_saved.back());
}

void ReplaySearch::restore(Saved& saved) {
    const std::vector<engine::FrameInput> input = _ride->inputs();
    rideAgain(input, saved.inputs);
    _line = saved.line;
    _depth = saved.depth + 1;
    ++_verdict.forks;
    _play->take(_line, saved.choices[saved.next++]);
    _restored = true;
}

void ReplaySearch::passed() {
    _verdict.passable = true;
    _verdict.reached = std::max(_verdict.reached, _ride->z());
    _verdict.lineFrames = static_cast<std::uint64_t>(_ride->frame());
    if (!_request.inputFile.empty() && !_ride->writeInput(_request.inputFile))
        _verdict.message = "cannot write " + _request.inputFile;
    finish();
}

void ReplaySearch::finish() {
    _done = true;
    _verdict.cpuSeconds = threadCpuSeconds() - _cpuStart;
    _verdict.wallSeconds = wallSeconds() - _wallStart;
    _saved.clear();
    _play.reset();
    _ride.reset();
    std::error_code ec;
    std::filesystem::remove_all(_setup.dataDir, ec);
}

Verdict solveByReplay(const SolveRequest& request, RideSetup ride) {
    ReplaySearch search(request, std::move(ride));
    while (!search.advance(1 << 20)) {
    }
    return search.verdict();
}
