#include "app/session_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <sys/resource.h>

#include "app/state_hash.h"
#include "engine/heap_count.h"
#include "engine/render_stats.h"
#include "engine/world.h"

namespace engine {
namespace {

float ms(double seconds) { return static_cast<float>(seconds * 1000.0); }

// Sorted values: the smallest value that `fraction` of them do not exceed.
float quantile(const std::vector<float>& sorted, double fraction) {
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

Json summarise(std::vector<float> values) {
    Json out = Json::object();
    if (values.empty()) return out;
    std::sort(values.begin(), values.end());
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    out["mean"] = sum / static_cast<double>(values.size());
    out["median"] = quantile(values, 0.5);
    out["p99"] = quantile(values, 0.99);
    out["max"] = values.back();
    return out;
}

SessionStats::SessionStats(World& world, long expectedFrames)
    : _world(world), _sessionStart(std::chrono::steady_clock::now()), _allocationsAtStart(heap::allocations()) {
    _world.setPhaseTiming(true);
    _samples.reserve(static_cast<std::size_t>(std::max(expectedFrames, 1L << 16)));
}

void SessionStats::beginFrame() {
    _allocationsAtStart = heap::allocations();
    _frameStart = std::chrono::steady_clock::now();
}

void SessionStats::endFrame() {
    const auto now = std::chrono::steady_clock::now();
    const World::PhaseTimes& p = _world.phaseTimes();
    Sample s{};
    s.totalMs = ms(std::chrono::duration<double>(now - _frameStart).count());
    s.behavioursMs = ms(p.behaviours);
    s.physicsMs = ms(p.physics);
    s.renderMs = ms(p.render);
    s.allocations = static_cast<std::uint32_t>(heap::allocations() - _allocationsAtStart);
    if (const auto* renderer = _world.system<RenderSystem>()) {
        s.drawCalls = static_cast<std::uint32_t>(renderer->stats().drawCalls);
        s.triangles = static_cast<std::uint32_t>(renderer->stats().triangles);
    }
    _samples.push_back(s);
    _maxObjects = std::max(_maxObjects, _world.objectCount());
}

Json SessionStats::report(const Json& game) const {
    auto column = [&](auto member) {
        std::vector<float> v;
        v.reserve(_samples.size());
        for (const Sample& s : _samples) v.push_back(static_cast<float>(s.*member));
        return v;
    };
    Json out = Json::object();
    out["frames"] = _samples.size();
    out["simulatedSeconds"] = _world.time().realTime;
    out["wallSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - _sessionStart).count();
    Json cpu = Json::object();
    cpu["total"] = summarise(column(&Sample::totalMs));
    cpu["behaviours"] = summarise(column(&Sample::behavioursMs));
    cpu["physics"] = summarise(column(&Sample::physicsMs));
    cpu["rendering"] = summarise(column(&Sample::renderMs));
    out["frameMs"] = cpu;
    Json heapJson = Json::object();
    heapJson["counted"] = heap::counted();
    if (heap::counted()) {
        const auto allocations = column(&Sample::allocations);
        heapJson["perFrame"] = summarise(allocations);
        heapJson["framesWithout"] = std::count(allocations.begin(), allocations.end(), 0.0f);
    }
    out["heapAllocations"] = heapJson;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out["peakMemoryMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    out["liveObjects"] = {{"max", _maxObjects}, {"atExit", _world.objectCount()}};
    if (_world.system<RenderSystem>()) {
        out["drawCalls"] = summarise(column(&Sample::drawCalls));
        out["triangles"] = summarise(column(&Sample::triangles));
    }
    out["game"] = game;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash(_world)));
    out["stateHash"] = hash;
    return out;
}

}  // namespace engine
