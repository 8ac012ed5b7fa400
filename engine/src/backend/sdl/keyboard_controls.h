#pragma once
// What a phone's body does, done with a keyboard. The left and right arrows tilt: the
// accelerometer's x moves smoothly toward -0.5 or +0.5 while held and back to 0 when released. The up
// and down arrows drag a finger up or down the screen's middle over two frames, far enough to read as
// a swipe, and then lift it as Canceled so that it is never taken for a tap on what lies under it.
#include <cstdint>

#include "backend/sdl/touch_tracker.h"
#include "engine/input.h"

namespace engine {

class KeyboardControls {
public:
    // Fully tilted after 0.2 s, upright again as fast.
    static constexpr float kTiltFull = 0.5f;
    static constexpr float kTiltPerSecond = 2.5f;
    // The pointer the keyboard's swipes use in the TouchTracker (SDL's finger ids are never negative).
    static constexpr std::int64_t kSwipeSource = -2;

    // Reads this frame's keys (`frame.keysDown`, `frame.keysHeld`), sets its accelerometer x and
    // moves the swipe's pointer in `touches`. `dt` is the previous frame's length in seconds.
    void update(FrameInput& frame, float dt, Vec2 screenSize, TouchTracker& touches);

    float tiltX() const { return _tiltX; }

private:
    float _tiltX = 0.0f;
    int _swipeStep = 0;  // 0 idle; 1 down, moving next; 2 moved, lifting next
    float _swipeDirection = 0.0f;
    Vec2 _swipeFrom{0.0f};
};

}  // namespace engine
