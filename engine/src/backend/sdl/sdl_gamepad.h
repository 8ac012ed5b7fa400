#pragma once
// Gamepads through SDL's game controller layer, which names the buttons the same on every pad. The
// d-pad gives the arrow keys, A Confirm, B Cancel, Start Pause, Back the back key and the left stick
// its position; the engine's input turns them into tilt and swipes as it does the keyboard
// (input/desktop_controls.h). Pads may come and go at any time; unplugging one counts as the player
// leaving the game, which pauses a run.
#include <map>

#include "engine/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlGamepad {
public:
    // Starts SDL's game controller layer; false (logged) where it cannot, and pads are then ignored.
    bool start();
    ~SdlGamepad();
    SdlGamepad() = default;
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Takes the pad events among the window's events: plugging, unplugging, presses.
    void handle(const SDL_Event& event, FrameInput& frame);
    // Adds what the pads hold now: buttons as held keys, the stick of the pad pushed furthest.
    void read(FrameInput& frame) const;
    int connected() const { return static_cast<int>(_pads.size()); }
    // Rumbles every pad that can for `milliseconds` at `strength` (0..1); pads without motors ignore it.
    void rumble(int milliseconds, float strength) const;

private:
    bool _started = false;
    std::map<int, _SDL_GameController*> _pads;  // by SDL's joystick instance id
};

}  // namespace engine
