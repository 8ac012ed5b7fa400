/*
 * Makes a phone's input out of keys and a stick: left and right become a lean added to the
 * acceleration, up and down a swipe by a made-up finger. Apply runs once per frame, after the real
 * input is in, and settles the key presses first because tilt and swipe read them. The keys held,
 * the lean reached and the step of the swipe carry over from frame to frame.
 */
#include "input/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int kBack = static_cast<int>(Key::Back);

bool held(const FrameInput& f, Key k) {
    return f.keysHeld[static_cast<int>(k)];
}
bool down(const FrameInput& f, Key k) {
    return f.keysDown[static_cast<int>(k)];
}

// Both limits are allowed. A missing setting leaves the default silently; a bad one leaves it with
// a warning.
void readSetting(const Json& j, const char* name, float low, float high, float& into) {
    if (!j.contains(name)) return;
    const Json& v = j[name];
    if (v.is_number() && std::isfinite(v.get<float>()) && v.get<float>() >= low && v.get<float>() <= high) {
        into = v.get<float>();
        return;
    }
    log::warning(std::string("Input: build.json controls.") + name + ": expected a number in " + std::to_string(low) +
                 ".." + std::to_string(high) + "; using " + std::to_string(into));
}

int freeFinger(const std::vector<Touch>& touches) {
    for (int id = 0;; ++id)
        if (std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; })) return id;
}

}  // namespace

// A bad setting costs only itself: the others are still read.
DesktopControlSettings readDesktopControlSettings(const Json& j) {
    DesktopControlSettings s;
    if (j.is_null()) return s;
    if (!j.is_object()) {
        log::warning("Input: build.json controls: expected an object; using the defaults");
        return s;
    }
    // The tilt stays below half a g: there the HUD's steering would become a held button's.
    readSetting(j, "tiltFull", 0.0f, 0.49f, s.tiltFull);
    readSetting(j, "tiltRampSeconds", 0.0f, 5.0f, s.tiltRampSeconds);
    readSetting(j, "stickDeadZone", 0.0f, 0.9f, s.stickDeadZone);
    readSetting(j, "swipeScreenShare", 0.05f, 0.4f, s.swipeScreenShare);
    return s;
}

void DesktopControls::apply(FrameInput& frame, float dt, Vec2 screenSize) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        // Back passes through as it came, with no merging or edge detection.
        if (k == kBack) continue;
        // A key pressed and let go within one frame is only in keysDown; it counts as held for
        // this frame so that tilt sees it. A key already held by one device gives no second press
        // from another.
        const bool now = frame.keysHeld[k] || frame.keysDown[k];
        frame.keysHeld[k] = now;
        frame.keysDown[k] = now && !_held[k];
        _held[k] = now;
    }
    tilt(frame, dt);
    swipe(frame, screenSize);
}

void DesktopControls::tilt(FrameInput& frame, float dt) {
    // Both ways at once cancel out, as a phone cannot lean both ways.
    float lean = (held(frame, Key::Right) ? 1.0f : 0.0f) - (held(frame, Key::Left) ? 1.0f : 0.0f);
    const float stick = std::isfinite(frame.stick.x) ? std::clamp(frame.stick.x, -1.0f, 1.0f) : 0.0f;
    const float dead = _settings.stickDeadZone;
    // The rest of the stick's travel is stretched to 0..1, so the lean starts from nothing at the
    // zone's edge: with a dead zone of 0.2, a stick at 0.6 leans by 0.4 / 0.8 = 0.5.
    if (std::fabs(stick) > dead) lean += std::copysign((std::fabs(stick) - dead) / (1.0f - dead), stick);
    const float target = std::clamp(lean, -1.0f, 1.0f) * _settings.tiltFull;
    // With tiltFull 0.4 and a ramp of 0.2 seconds the rate is 2 per second; frames of 0.05 seconds
    // step by 0.1 and reach full tilt in four. Going from full left to full right takes twice the
    // ramp.
    const float rate = _settings.tiltRampSeconds > 0.0f ? _settings.tiltFull / _settings.tiltRampSeconds : INFINITY;
    const float step = rate * std::max(dt, 0.0f);
    _tiltX = std::fabs(target - _tiltX) <= step ? target : _tiltX + std::copysign(step, target - _tiltX);
    // Added, so that a real sensor's reading is kept.
    frame.acceleration.x += _tiltX;
}

// Plays one swipe over three frames, one touch each: Began at the centre, Moved, Canceled. With a
// share of 0.2 on a screen 1000 pixels high, an upward swipe moves 200 pixels.
void DesktopControls::swipe(FrameInput& frame, Vec2 screenSize) {
    Touch t;
    switch (_swipeStep) {
        case 0: {
            const bool jump = down(frame, Key::Up) || down(frame, Key::Confirm);
            const bool duck = down(frame, Key::Down) || down(frame, Key::Cancel);
            // Neither or both directions start nothing. Presses during a running swipe are not
            // looked at, so they queue no second one.
            if (jump == duck) return;
            _swipeDirection = jump ? 1.0f : -1.0f;
            _swipeFrom = screenSize * 0.5f;
            _swipeFinger = freeFinger(frame.touches);
            t = Touch{_swipeFinger, TouchPhase::Began, _swipeFrom, Vec2(0.0f)};
            _swipeStep = 1;
            break;
        }
        case 1: {
            const Vec2 delta(0.0f, _swipeDirection * _settings.swipeScreenShare * screenSize.y);
            t = Touch{_swipeFinger, TouchPhase::Moved, _swipeFrom + delta, delta};
            _swipeStep = 2;
            break;
        }
        default: {
            const Vec2 delta(0.0f, _swipeDirection * _settings.swipeScreenShare * screenSize.y);
            // Ends as Canceled so that the made-up finger never reads as a tap.
            t = Touch{_swipeFinger, TouchPhase::Canceled, _swipeFrom + delta, Vec2(0.0f)};
            _swipeStep = 0;
            break;
        }
    }
    frame.touches.push_back(t);
    // Keeps the touches in finger order, as TouchTracker::takeFrame delivers them.
    std::stable_sort(frame.touches.begin(), frame.touches.end(),
                     [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

}  // namespace engine
