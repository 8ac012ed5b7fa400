/*
 * Turns SDL game controller input into the engine's FrameInput. Presses and plugging arrive as
 * events through handle(), while read() polls the current state of the open pads and merges it
 * into the frame. Both work on _pads, which handle() fills and empties, and both translate buttons
 * through the same table. start() has to succeed first, since it brings up the SDL subsystem
 * behind those events.
 */
#include "backend/sdl/sdl_gamepad.h"

#include <SDL.h>

#include "backend/sdl/sdl_library.h"

#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

struct ButtonKey {
    SDL_GameControllerButton button;
    Key key;
};
constexpr ButtonKey kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_A, Key::Confirm},      {SDL_CONTROLLER_BUTTON_B, Key::Cancel},
    {SDL_CONTROLLER_BUTTON_START, Key::Pause},    {SDL_CONTROLLER_BUTTON_BACK, Key::Back},
};

float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    // The raw axis runs from -32768 to 32767, so full negative would give about -1.00003; the
    // clamp holds it at -1.
    return std::fmax(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f);
}

}  // namespace

bool SdlGamepad::start() {
    if (std::string error; !loadSdl(error)) {
        log::info("SdlGamepad: no gamepads (" + error + ")");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::info(std::string("SdlGamepad: no gamepads (") + SDL_GetError() + ")");
        return false;
    }
    _started = true;
    return true;  // pads already plugged in arrive as events, like the ones plugged in later
}

SdlGamepad::~SdlGamepad() {
    // Pads are closed while their subsystem still runs; _started keeps the quit paired with a
    // successful init.
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::rumble(int milliseconds, float strength) const {
    // Clamping first keeps the product within 16 bits: strength 0.5 gives level 32768 and light
    // 16384, and 3.0 counts as 1.0.
    const auto level = static_cast<Uint16>(std::lround(std::fmin(std::fmax(strength, 0.0f), 1.0f) * 65535.0f));
    // The heavy motor carries the weight of a hit, the light one its edge.
    const auto light = static_cast<Uint16>(level / 2);
    for (const auto& [id, pad] : _pads) SDL_GameControllerRumble(pad, level, light, static_cast<Uint32>(milliseconds));
}

void SdlGamepad::handle(const SDL_Event& e, FrameInput& frame) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                log::warning(std::string("SdlGamepad: cannot open a gamepad: ") + SDL_GetError());
                break;
            }
            // The added event carries a device index, which shifts as pads come and go, but
            // removal reports the instance id, so the map is keyed by that.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (_pads.contains(id)) {
                // SDL counts opens of the same pad, so this drops only the extra one and the
                // stored pointer stays valid.
                SDL_GameControllerClose(pad);  // SDL reports a pad present at start-up twice
                break;
            }
            _pads[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            log::info(std::string("SdlGamepad: connected ") + (name ? name : "a gamepad"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = _pads.find(e.cdevice.which);
            if (found == _pads.end()) break;
            SDL_GameControllerClose(found->second);
            _pads.erase(found);
            log::info("SdlGamepad: a gamepad was removed");
            frame.focusLost = true;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            // A press let go before the frame reads the pad still counts.
            for (const ButtonKey& b : kButtons)
                if (e.cbutton.button == b.button) frame.keysDown[static_cast<int>(b.key)] = true;
            break;
        default:
            break;
    }
}

void SdlGamepad::read(FrameInput& frame) const {
    for (const auto& [id, pad] : _pads) {
        // Keys are only ever set, never cleared, so what the keyboard or another pad holds
        // survives.
        for (const ButtonKey& b : kButtons)
            if (SDL_GameControllerGetButton(pad, b.button)) frame.keysHeld[static_cast<int>(b.key)] = true;
        // SDL's y grows downwards; ours grows up.
        const Vec2 stick(axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        // Whole sticks compete by length, not axis by axis: (0, 0.8) replaces (0.6, 0) rather than
        // blending with it, and a tie keeps the earlier one.
        if (glm::length(stick) > glm::length(frame.stick)) frame.stick = stick;
    }
}

}  // namespace engine
