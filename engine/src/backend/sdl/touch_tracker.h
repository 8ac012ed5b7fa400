#pragma once
// Turns pointer events (the mouse, touch-screen fingers, the keyboard's swipes) into the touches of
// a frame, each with its phase and its movement since the previous frame. A pointer that goes down
// and up within one frame still shows its Began, and ends a frame later. Finger ids are the lowest
// not in use, as on a phone: a lone mouse is finger 0.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input.h"

namespace engine {

class TouchTracker {
public:
    // `source` names the pointer for its whole life (an SDL finger id, or one of the fixed ones below).
    void press(std::int64_t source, Vec2 position);
    void move(std::int64_t source, Vec2 position);
    void release(std::int64_t source, Vec2 position);
    // The system took the pointer away: it ends as Canceled, which never reads as a tap.
    void cancel(std::int64_t source);
    void cancelAll();
    bool isDown(std::int64_t source) const;

    // This frame's touches, by finger id; advances every pointer to its next frame.
    std::vector<Touch> takeFrame();

private:
    struct Pointer {
        int fingerId = 0;
        Vec2 position{0.0f};
        Vec2 reported{0.0f};  // where the previous frame saw it
        bool beganPending = true;
        bool ending = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };
    int freeFingerId() const;

    std::map<std::int64_t, Pointer> _pointers;
};

}  // namespace engine
