#pragma once
// What a phone's body does, done with a keyboard or a gamepad, inside the engine's input so that a
// window, a recording and an input script all give the game the same frames.
//
// The left and right arrows (a pad's d-pad) and the pad's left stick tilt: the accelerometer's x
// moves toward the tilt they ask for at a steady rate and back to upright when they are let go,
// never further than `tiltFull`, which stays below the half g at which the run's HUD would take the
// tilt for a held steering button. Up, Confirm (Enter, the pad's A) and down, Cancel (the pad's B)
// drag a finger up or down the screen's middle over two frames, far enough to read as a swipe, and
// then lift it as Canceled so that it is never taken for a tap on what lies under it.
//
// Keys are also normalised here: a key pressed in a frame counts as held in it, and a key reads as
// pressed in the first frame it is held, so that a backend or a script need only say which keys
// are down. The back key is left as given.
#include "engine/input.h"
#include "engine/reflect.h"

namespace engine {

struct DesktopControlSettings {
    float tiltFull = 0.45f;         // g: the furthest the keys and the stick lean the phone
    float tiltRampSeconds = 0.2f;   // from upright to fully tilted, and back
    float stickDeadZone = 0.2f;     // stick travel (of 1) that tilts nothing
    float swipeScreenShare = 0.1f;  // a key's swipe travels this share of the screen's height
};

// The build's "controls" settings; a bad value is logged and its default kept.
DesktopControlSettings readDesktopControlSettings(const Json& j);

class DesktopControls {
public:
    void setSettings(const DesktopControlSettings& settings) { _settings = settings; }
    const DesktopControlSettings& settings() const { return _settings; }

    // Rewrites `frame` (keys, accelerometer x, touches) for a frame of `dt` real seconds on a
    // screen of `screenSize` pixels.
    void apply(FrameInput& frame, float dt, Vec2 screenSize);

    float tiltX() const { return _tiltX; }

private:
    void tilt(FrameInput& frame, float dt);
    void swipe(FrameInput& frame, Vec2 screenSize);

    DesktopControlSettings _settings;
    bool _held[static_cast<int>(Key::Count)] = {};  // the previous frame's keys
    float _tiltX = 0.0f;
    int _swipeStep = 0;  // 0 idle; 1 down, moving next; 2 moved, lifting next
    int _swipeFinger = 0;
    float _swipeDirection = 0.0f;
    Vec2 _swipeFrom{0.0f};
};

}  // namespace engine
