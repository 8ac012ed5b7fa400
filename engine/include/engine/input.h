#pragma once
// Input of the current frame: touches with phases, the accelerometer, the back key and a few keys.
// Positions are screen pixels with the origin at the bottom-left corner, y pointing up.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the previous frame
};

// Keys a desktop keyboard or a gamepad adds; a phone has only the back key. The arrows are also a
// gamepad's d-pad; Confirm is Enter or the pad's A, Cancel the pad's B, Pause the pad's Start.
enum class Key { Left, Right, Up, Down, Space, Back, Confirm, Cancel, Pause, Count };

// What a backend hands the engine at the start of a frame.
struct FrameInput {
    // Room for ten fingers, taken where a frame's input is kept: a first touch then allocates nothing.
    static constexpr std::size_t kRoomForTouches = 10;

    std::vector<Touch> touches;
    Vec3 acceleration{0.0f, 0.0f, -1.0f};              // in g; a phone lying flat reads (0, 0, -1)
    bool keysDown[static_cast<int>(Key::Count)] = {};  // pressed this frame
    bool keysHeld[static_cast<int>(Key::Count)] = {};  // held this frame
    Vec2 stick{0.0f};  // a gamepad's left stick, -1..1 each way, x to the right and y up
    // The player stopped using the game this frame: another window took the focus, the app went to
    // the background, or the gamepad in use was unplugged.
    bool focusLost = false;
    // The app went to the background this frame (a phone's home key, a call; it implies focusLost), or
    // came back to the front. The GL context may be gone by then (see Renderer).
    bool enteredBackground = false;
    bool enteredForeground = false;

    // Back to a frame in which nothing happens, keeping the storage of the touches.
    void clear() {
        std::vector<Touch> kept = std::move(touches);
        kept.clear();
        *this = FrameInput{};
        touches = std::move(kept);
    }
};

// The strips along the screen's edges that the system keeps for itself (a camera cut-out at the top,
// a gesture bar at the bottom, rounded corners at the sides), in pixels from each edge. Buttons and
// text stay inside the rest of the screen, the safe area.
struct SafeInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

class Input {
public:
    Input() { _frame.touches.reserve(FrameInput::kRoomForTouches); }

    const std::vector<Touch>& touches() const { return _frame.touches; }
    int touchCount() const { return static_cast<int>(_frame.touches.size()); }
    const Touch& touch(int index) const { return _frame.touches.at(static_cast<std::size_t>(index)); }
    Vec3 acceleration() const { return _frame.acceleration; }
    // The back key (Escape on a desktop) went down this frame.
    bool backPressed() const { return keyDown(Key::Back); }
    bool keyDown(Key k) const { return _frame.keysDown[static_cast<int>(k)]; }
    bool keyHeld(Key k) const { return _frame.keysHeld[static_cast<int>(k)]; }
    // The game lost the player's attention this frame (another window took the focus, the app went
    // to the background): a run should pause.
    bool focusLost() const { return _frame.focusLost; }
    bool enteredBackground() const { return _frame.enteredBackground; }
    bool enteredForeground() const { return _frame.enteredForeground; }

    // The screen in pixels, and the insets it keeps clear. The backend sets both: the window's
    // drawable, the phone's system (which reports new insets whenever they change) or the command line.
    Vec2 screenSize() const { return _screenSize; }
    void setScreenSize(Vec2 size) { _screenSize = size; }
    const SafeInsets& safeInsets() const { return _safeInsets; }
    // Negative or non-finite insets count as none.
    void setSafeInsets(const SafeInsets& insets) {
        const auto clean = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
        _safeInsets = {clean(insets.top), clean(insets.bottom), clean(insets.left), clean(insets.right)};
    }
    // The safe area in pixels (x, y from the bottom-left corner, width, height); insets that would
    // leave less than a pixel are shrunk evenly, so the area is never empty.
    Vec4 safeArea() const {
        const auto span = [](float size, float low, float high, float& from) {
            const float room = std::max(size - 1.0f, 0.0f);
            const float scale = low + high > room ? room / (low + high) : 1.0f;
            from = low * scale;
            return size - (low + high) * scale;
        };
        float x = 0.0f, y = 0.0f;
        const float w = span(_screenSize.x, _safeInsets.left, _safeInsets.right, x);
        const float h = span(_screenSize.y, _safeInsets.bottom, _safeInsets.top, y);
        return {x, y, w, h};
    }
    // Copied into storage kept from frame to frame: a frame with touches allocates nothing here.
    void setFrame(const FrameInput& frame) { _frame = frame; }
    const FrameInput& frame() const { return _frame; }

private:
    friend class World;  // turns keys into a phone's tilt and swipes in the frame it keeps
    FrameInput& frame() { return _frame; }
    FrameInput _frame;
    Vec2 _screenSize{1080.0f, 1920.0f};
    SafeInsets _safeInsets;
};

}  // namespace engine
