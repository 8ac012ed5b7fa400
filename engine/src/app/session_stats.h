#pragma once
// Measures a session frame by frame (CPU time of the step and of its phases, heap allocations, live
// objects, what the renderer drew) and writes the statistics file at the end.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect.h"

namespace engine {

class World;

class SessionStats {
public:
    // Switches on the world's phase timing; `expectedFrames` sizes the sample buffers up front so
    // that measuring allocates nothing inside a frame.
    SessionStats(World& world, long expectedFrames);
    void beginFrame();
    void endFrame();
    // `game` is the game's own part (runs played); it is added under "game".
    Json report(const Json& game) const;

private:
    struct Sample {
        float totalMs, behavioursMs, physicsMs, renderMs;
        std::uint32_t allocations;
        std::uint32_t drawCalls;
        std::uint32_t triangles;
    };
    World& _world;
    std::vector<Sample> _samples;
    std::chrono::steady_clock::time_point _sessionStart;
    std::chrono::steady_clock::time_point _frameStart;
    std::uint64_t _allocationsAtStart = 0;
    std::size_t _maxObjects = 0;
};

// Mean, median, 99th percentile and maximum of a set of values.
Json summarise(std::vector<float> values);

}  // namespace engine
