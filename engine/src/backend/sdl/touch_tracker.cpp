/*
 * Each source that is down has one record, which the event methods change and takeFrame turns into
 * one touch per frame. Release and cancel only mark a record as ending; takeFrame alone erases it,
 * once its last phase has been handed out. So a frame's events go in first and takeFrame runs once
 * after them.
 */
#include "backend/sdl/touch_tracker.h"

#include <algorithm>

namespace engine {

// Tries 0, 1, 2 and on: with fingers 0 and 2 in use the next gets 1. An ending pointer keeps its
// id until takeFrame erases it.
int TouchTracker::freeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(_pointers.begin(), _pointers.end(), [id](const auto& p) { return p.second.fingerId == id; }))
            return id;
}

void TouchTracker::press(std::int64_t source, Vec2 position) {
    // A second press of a pointer still down (or ending this frame) is a stray event.
    if (_pointers.contains(source)) return;
    Pointer p;
    p.fingerId = freeFingerId();
    p.position = p.reported = position;
    _pointers.emplace(source, p);
}

void TouchTracker::move(std::int64_t source, Vec2 position) {
    auto found = _pointers.find(source);
    // A mouse moved with no button down has no record and is dropped here; an ending pointer keeps
    // the place of its release.
    if (found == _pointers.end() || found->second.ending) return;
    found->second.position = position;
}

// Pressed at 10 and let go at 15 within one frame, a pointer gives Began at 10, then Ended at 15
// with a delta of 5 from the next takeFrame.
void TouchTracker::release(std::int64_t source, Vec2 position) {
    auto found = _pointers.find(source);
    if (found == _pointers.end() || found->second.ending) return;
    found->second.position = position;
    found->second.ending = true;
    found->second.endPhase = TouchPhase::Ended;
}

void TouchTracker::cancel(std::int64_t source) {
    auto found = _pointers.find(source);
    if (found == _pointers.end() || found->second.ending) return;
    found->second.ending = true;
    found->second.endPhase = TouchPhase::Canceled;
}

void TouchTracker::cancelAll() {
    // This loop may call cancel because cancel erases nothing. Pointers already ending keep the
    // phase they had.
    for (auto& [source, p] : _pointers) cancel(source);
}

// Stays true for a released pointer until takeFrame has reported its end.
bool TouchTracker::isDown(std::int64_t source) const {
    return _pointers.contains(source);
}

std::vector<Touch> TouchTracker::takeFrame() {
    std::vector<Touch> out;
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        Pointer& p = it->second;
        Touch t;
        t.fingerId = p.fingerId;
        if (p.beganPending) {
            // Began reports where the pointer went down; any move since shows next frame.
            p.beganPending = false;
            t.phase = TouchPhase::Began;
            t.position = p.reported;
            out.push_back(t);
            ++it;
            continue;
        }
        t.position = p.position;
        t.deltaPosition = p.position - p.reported;
        p.reported = p.position;
        if (p.ending) {
            t.phase = p.endPhase;
            out.push_back(t);
            it = _pointers.erase(it);
            continue;
        }
        t.phase = t.deltaPosition != Vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        out.push_back(t);
        ++it;
    }
    // The map is ordered by source, not by finger id.
    std::sort(out.begin(), out.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    return out;
}

}  // namespace engine
