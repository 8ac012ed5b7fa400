#include "backend/sdl/keyboard_controls.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool held(const FrameInput& f, Key k) {
    return f.keysHeld[static_cast<int>(k)];
}

bool down(const FrameInput& f, Key k) {
    return f.keysDown[static_cast<int>(k)];
}

}  // namespace

void KeyboardControls::update(FrameInput& frame, float dt, Vec2 screenSize, TouchTracker& touches) {
    // Both arrows held cancel out, as a phone cannot lean both ways.
    const float target = (held(frame, Key::Right) ? kTiltFull : 0.0f) - (held(frame, Key::Left) ? kTiltFull : 0.0f);
    const float step = kTiltPerSecond * std::max(dt, 0.0f);
    _tiltX = std::abs(target - _tiltX) <= step ? target : _tiltX + std::copysign(step, target - _tiltX);
    frame.acceleration.x = _tiltX;

    switch (_swipeStep) {
        case 0:
            if (down(frame, Key::Up) == down(frame, Key::Down)) break;
            _swipeDirection = down(frame, Key::Up) ? 1.0f : -1.0f;
            _swipeFrom = screenSize * 0.5f;
            touches.press(kSwipeSource, _swipeFrom);
            _swipeStep = 1;
            break;
        case 1: {
            // A tenth of the screen, and at least 100 pixels: well past what a swipe needs on any screen.
            const float travel = std::max(100.0f, 0.1f * screenSize.y);
            touches.move(kSwipeSource, _swipeFrom + Vec2(0.0f, _swipeDirection * travel));
            _swipeStep = 2;
            break;
        }
        default:
            touches.cancel(kSwipeSource);
            _swipeStep = 0;
            break;
    }
}

}  // namespace engine
