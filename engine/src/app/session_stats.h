#pragma once
// Measures a session frame by frame (CPU time of the whole frame, the session's own turn (the bot)
// included, and of the step's phases, heap allocations, live objects, what the renderer drew) and
// writes the statistics file at the end, with when each scene was first seen (how long the start
// took). Memory stays the same however long the session runs.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/bounded_summary.h"
#include "engine/reflect.h"

namespace engine {

class World;

class SessionStats {
public:
    // Switches on the world's phase timing.
    explicit SessionStats(World& world);
    // beginFrame before the session's turn, sessionDone after it, endFrame after the step.
    void beginFrame();
    void sessionDone();
    void endFrame();
    // Around the drawing of a picture (in a step or between steps), and after it was handed to the
    // display (windowed: the swap, offscreen: its finish too). A swap without a new picture is not one.
    void beginPicture();
    void endPicture();
    void presented();
    // The loop slept between the picture and its swap, waiting for the next step: the present is
    // timed from here.
    void waitedBeforePresent();
    // `game` is the game's own part (runs played); it is added under "game".
    Json report(const Json& game) const;

private:
    World& _world;
    BoundedSummary _totalMs, _sessionMs, _behavioursMs, _physicsMs, _renderMs, _presentMs;
    BoundedSummary _allocations, _drawCalls, _triangles;
    // Per picture: what drawing it took on the CPU, what the display took to finish it, both; what it drew.
    BoundedSummary _pictureRenderMs, _picturePresentMs, _pictureMs, _scenePixels;
    BoundedSummary _opaqueFragments, _blendedFragments, _uiFragments;
    float _renderScale = 1.0f;
    bool _pictureWaiting = false;  // drawn, not yet presented
    bool _drewInFrame = false;
    double _pictureRenderLastMs = 0.0;
    std::uint64_t _pictureAllocationsStart = 0;
    std::uint64_t _picturesAllocating = 0, _pictureAllocationsMax = 0;
    std::chrono::steady_clock::time_point _pictureStart, _pictureEnd;
    std::uint64_t _drawnQuietFrames = 0, _drawnQuietFramesAllocating = 0, _drawnQuietAllocationsMax = 0;
    std::uint64_t _quietFrames = 0;            // frames that made no object
    std::uint64_t _quietFramesAllocating = 0;  // of those, the ones that allocated
    std::uint64_t _quietAllocationsMax = 0;
    // The objects made when the last frame ended. A frame makes what was made since: the first one
    // makes the start-up scene, which is loaded before it as every later scene is loaded inside one.
    std::uint64_t _objectsMadeBefore = 0;
    // The mean frame of each whole 3,600 frames (a simulated minute): 8 bytes a minute, to see a
    // long run stay flat.
    std::vector<double> _minuteMeansMs;
    double _minuteSumMs = 0.0;
    int _minuteFrames = 0;
    std::chrono::steady_clock::time_point _sessionStart;
    std::chrono::steady_clock::time_point _frameStart;
    std::chrono::steady_clock::time_point _sessionDone;
    std::chrono::steady_clock::time_point _frameEnd;
    std::uint64_t _allocationsAtStart = 0;
    std::size_t _maxObjects = 0;
    // When each scene was first seen, from the program's start: at the end of its first step, or
    // once that step's picture has gone to the display when there is one.
    struct FirstFrame {
        std::string scene;
        double ms = 0.0;
        bool presented = false;
    };
    std::vector<FirstFrame> _firstFrames;
    std::string _lastScene;
};

}  // namespace engine
