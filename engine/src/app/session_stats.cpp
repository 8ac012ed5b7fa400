/*
 * Times each frame and each drawn picture, counts their heap allocations and turns the totals into
 * one JSON report. Frames and pictures are measured by separate pairs of calls, because a picture
 * may be drawn inside a step or between two. A frame runs from beginFrame through sessionDone to
 * endFrame, which also reads the world's phase times and object counts. A picture runs from
 * beginPicture through endPicture, perhaps waitedBeforePresent, to presented. The two meet in
 * _drewInFrame, which tells endFrame that its step drew, and in _firstFrames, where endFrame adds
 * a scene and presented corrects its time.
 */
#include "app/session_stats.h"

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

#include "app/state_hash.h"
#include "engine/heap_count.h"
#include "engine/render_stats.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr int kFramesPerMinute = 3600;  // at 60 frames a second

double ms(double seconds) {
    return seconds * 1000.0;
}

double ms(std::chrono::steady_clock::duration d) {
    return ms(std::chrono::duration<double>(d).count());
}

// The program's start as its static data is set up, after the dynamic loader's work.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

}  // namespace

SessionStats::SessionStats(World& world)
    : _world(world), _sessionStart(std::chrono::steady_clock::now()), _allocationsAtStart(heap::allocations()) {
    _world.setPhaseTiming(true);
    // One mean is stored per 3,600 frames, so 128 entries last 128 minutes at 60 frames a second.
    // endFrame appends before it reads the heap count, so a growing list would be charged to that
    // frame.
    _minuteMeansMs.reserve(128);  // two hours before the list grows inside a frame
}

// Clears _drewInFrame, so a picture drawn between steps is not credited to the step that follows.
// _sessionDone starts equal to _frameStart: a frame in which sessionDone is not called records a
// session time of zero.
void SessionStats::beginFrame() {
    _drewInFrame = false;
    _allocationsAtStart = heap::allocations();
    _frameStart = std::chrono::steady_clock::now();
    _sessionDone = _frameStart;
}

void SessionStats::sessionDone() {
    _sessionDone = std::chrono::steady_clock::now();
}

void SessionStats::endFrame() {
    // Read before the bookkeeping below, so the statistics' own work stays out of the frame's
    // time.
    const auto now = std::chrono::steady_clock::now();
    const World::PhaseTimes& p = _world.phaseTimes();
    const double totalMs = ms(now - _frameStart);
    _totalMs.add(totalMs);
    _minuteSumMs += totalMs;
    // Only whole groups of 3,600 frames give a mean. A run of 9,000 frames stores two, and its
    // last 1,800 frames show up in the overall summary alone.
    if (++_minuteFrames == kFramesPerMinute) {
        _minuteMeansMs.push_back(_minuteSumMs / kFramesPerMinute);
        _minuteSumMs = 0.0;
        _minuteFrames = 0;
    }
    _sessionMs.add(ms(_sessionDone - _frameStart));
    _behavioursMs.add(ms(p.behaviours));
    _physicsMs.add(ms(p.physics));
    _renderMs.add(ms(p.render));
    const std::uint64_t allocations = heap::allocations() - _allocationsAtStart;
    _allocations.add(static_cast<double>(allocations));
    // An unchanged count of objects made marks a quiet frame. The comparison has to come before
    // _objectsMadeBefore is updated below, or every frame would look quiet.
    if (_world.objectsMade() == _objectsMadeBefore) {
        ++_quietFrames;
        if (allocations > 0) ++_quietFramesAllocating;
        _quietAllocationsMax = std::max(_quietAllocationsMax, allocations);
        if (_drewInFrame) {
            ++_drawnQuietFrames;
            if (allocations > 0) ++_drawnQuietFramesAllocating;
            _drawnQuietAllocationsMax = std::max(_drawnQuietAllocationsMax, allocations);
        }
    }
    _objectsMadeBefore = _world.objectsMade();
    _maxObjects = std::max(_maxObjects, _world.objectCount());
    _frameEnd = std::chrono::steady_clock::now();
    // Past the heap count: a scene's first frame may allocate here without being charged for it.
    if (_world.sceneName() != _lastScene) {
        _lastScene = _world.sceneName();
        // A scene that is entered again keeps the time of its first visit. _lastScene spares this
        // search on the frames that stay in the same scene.
        const bool seen = std::any_of(_firstFrames.begin(), _firstFrames.end(),
                                      [&](const FirstFrame& f) { return f.scene == _lastScene; });
        // A provisional time, the end of the step. The entry starts with `presented` false, so the
        // next picture handed to the display replaces the time with its own.
        if (!seen) _firstFrames.push_back({_lastScene, ms(_frameEnd - kProgramStart)});
    }
}

// The picture has its own starting count. When it is drawn inside a step, its allocations are
// counted both here and in that frame's total.
void SessionStats::beginPicture() {
    _pictureAllocationsStart = heap::allocations();
    _pictureStart = std::chrono::steady_clock::now();
}

void SessionStats::endPicture() {
    _pictureEnd = std::chrono::steady_clock::now();
    const std::uint64_t allocations = heap::allocations() - _pictureAllocationsStart;
    if (allocations > 0) ++_picturesAllocating;
    _pictureAllocationsMax = std::max(_pictureAllocationsMax, allocations);
    // Kept apart from the time points because waitedBeforePresent moves _pictureEnd, after which
    // the drawing time could no longer be worked out from them.
    _pictureRenderLastMs = ms(_pictureEnd - _pictureStart);
    _pictureRenderMs.add(_pictureRenderLastMs);
    if (const auto* renderer = _world.system<RenderSystem>()) {
        const RenderStats& r = renderer->stats();
        _drawCalls.add(r.drawCalls);
        _triangles.add(static_cast<double>(r.triangles));
        _scenePixels.add(static_cast<double>(r.scenePixels));
        // The report gives the scale of the last picture drawn, not a summary over all of them.
        _renderScale = r.renderScale;
        // Pictures without a fragment count add nothing, so they do not pull the summaries towards
        // zero. The report leaves the section out when no picture was counted.
        if (r.fragmentsCounted) {
            _opaqueFragments.add(r.opaqueFragmentsPerPixel);
            _blendedFragments.add(r.blendedFragmentsPerPixel);
            _uiFragments.add(r.uiFragmentsPerPixel);
        }
    }
    _pictureWaiting = true;
    _drewInFrame = true;
}

// Moves the start of the present past the sleep. With 4 ms of drawing, 6 ms of sleep and a 1 ms
// swap, the picture's total is 5 ms, not 11.
void SessionStats::waitedBeforePresent() {
    _pictureEnd = std::chrono::steady_clock::now();
}

void SessionStats::presented() {
    // A swap that shows the same picture again adds no sample, since the flag is set by endPicture
    // and cleared by the first present after it.
    if (!_pictureWaiting) return;
    _pictureWaiting = false;
    const auto now = std::chrono::steady_clock::now();
    const double presentMs = ms(now - _pictureEnd);
    _presentMs.add(presentMs);
    _picturePresentMs.add(presentMs);
    _pictureMs.add(_pictureRenderLastMs + presentMs);
    // Only the newest scene can be corrected, and only once. A scene replaced before its picture
    // was presented keeps the time from the end of its step.
    if (!_firstFrames.empty() && !_firstFrames.back().presented) {
        _firstFrames.back().ms = ms(now - kProgramStart);
        _firstFrames.back().presented = true;
    }
}

// Builds the whole report from the summaries without changing them, so it can be called more than
// once. Wall time, peak memory and both hashes are taken at the moment of the call. Sections with
// nothing measured are left out: heap figures without a counter, picture figures without a
// renderer.
Json SessionStats::report(const Json& game) const {
    Json out = Json::object();
    out["frames"] = _totalMs.count();
    out["simulatedSeconds"] = _world.time().realTime;
    out["wallSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - _sessionStart).count();
    Json cpu = Json::object();
    cpu["total"] = _totalMs.toJson();
    cpu["session"] = _sessionMs.toJson();
    cpu["behaviours"] = _behavioursMs.toJson();
    cpu["physics"] = _physicsMs.toJson();
    cpu["rendering"] = _renderMs.toJson();
    if (_presentMs.count() > 0) cpu["present"] = _presentMs.toJson();
    out["frameMs"] = cpu;
    out["minuteMeansMs"] = _minuteMeansMs;
    Json firstFrames = Json::object();
    for (const FirstFrame& f : _firstFrames) firstFrames[f.scene] = f.ms;
    out["firstFrameMs"] = firstFrames;
    Json heapJson = Json::object();
    heapJson["counted"] = heap::counted();
    if (heap::counted()) {
        heapJson["perFrame"] = _allocations.toJson();
        heapJson["framesWithout"] = _allocations.zeros();
        // Frames that made no object (nothing laid, no screen opened) should never allocate.
        heapJson["framesMakingNothing"] = {
            {"frames", _quietFrames}, {"allocating", _quietFramesAllocating}, {"maxAllocations", _quietAllocationsMax}};
        if (_pictureRenderMs.count() > 0) {
            // Of those, the ones that drew a picture; and every picture's drawing on its own.
            heapJson["drawnFramesMakingNothing"] = {{"frames", _drawnQuietFrames},
                                                    {"allocating", _drawnQuietFramesAllocating},
                                                    {"maxAllocations", _drawnQuietAllocationsMax}};
            heapJson["pictures"] = {{"pictures", _pictureRenderMs.count()},
                                    {"allocating", _picturesAllocating},
                                    {"maxAllocations", _pictureAllocationsMax}};
        }
    }
    out["heapAllocations"] = heapJson;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out["peakMemoryMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    out["liveObjects"] = {{"max", _maxObjects}, {"atExit", _world.objectCount()}};
    if (_world.system<RenderSystem>()) {
        // Per picture: a step that draws none does not count, and a picture drawn between steps does.
        out["drawCalls"] = _drawCalls.toJson();
        out["triangles"] = _triangles.toJson();
        Json pictures = Json::object();
        pictures["count"] = _pictureRenderMs.count();
        pictures["renderMs"] = _pictureRenderMs.toJson();
        pictures["presentMs"] = _picturePresentMs.toJson();
        pictures["totalMs"] = _pictureMs.toJson();
        pictures["scenePixels"] = _scenePixels.toJson();
        pictures["renderScale"] = _renderScale;
        if (_opaqueFragments.count() > 0)
            pictures["fragmentsPerPixel"] = {{"opaque3d", _opaqueFragments.toJson()},
                                             {"blended3d", _blendedFragments.toJson()},
                                             {"ui", _uiFragments.toJson()}};
        out["pictures"] = pictures;
    }
    out["game"] = game;
    out["stateHash"] = hashText(stateHash(_world));
    // uiLayerOf needs a World that is not const. This const method can pass one because _world is
    // a reference, and constness does not reach through it.
    out["gameplayHash"] = hashText(gameplayHash(_world, uiLayerOf(_world)));
    return out;
}

}  // namespace engine
