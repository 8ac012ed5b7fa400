#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context (desktop GL 3.3 core where ES is not
// offered), vsync, and input: the mouse as a finger, touch-screen fingers, the keyboard's keys,
// gamepads, and the loss of focus. Pointer positions are given in the game's screen pixels, which
// the window shows as large as fits (render/letterbox.h); the engine makes tilt and swipes of keys.
#include <memory>
#include <string>
#include <utility>

#include "backend/sdl/sdl_accelerometer.h"
#include "backend/sdl/sdl_gamepad.h"
#include "backend/sdl/touch_tracker.h"
#include "engine/input.h"
#include "render/shaders.h"

struct SDL_Window;

namespace engine {

class SdlWindow {
public:
    // Nothing, with the reason in `error`, when no window or context can be made.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    ShaderDialect dialect() const { return _dialect; }
    // The driver waits for the display between pictures.
    bool vsync() const { return _vsync; }
    // The drawable's size in pixels (larger than the window's on high-density screens).
    Vec2 drawableSize() const;
    // Reads the pending events into this frame's input, pointers in the pixels of a game screen of
    // `screen` pixels; false once the window was asked to close.
    bool pollInput(FrameInput& frame, Vec2 screen);
    void swap();
    // The gamepads' rumble, the desktop's stand-in for a phone's vibrator.
    void rumble(int milliseconds, float strength) const { _gamepad.rumble(milliseconds, strength); }
    // True once after the system gave the window a new GL context (Android, back from the
    // background): every GPU object must then be made again (Renderer::rebuild).
    bool takeContextReset() { return std::exchange(_contextReset, false); }
    // Drops the GL context and makes a new one, as a phone may do while the app is away; false, with
    // the reason in `error`, when no new one can be made.
    bool recreateContext(std::string& error);

private:
    SdlWindow() = default;
    void toggleFullscreen();
    void loseFocus(FrameInput& frame);
    bool makeCurrentContextUsable(std::string& error);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    ShaderDialect _dialect = ShaderDialect::Es300;
    bool _vsync = false;
    bool _offscreen = false;  // SDL's offscreen driver: no display paces the frames
    TouchTracker _touches;
    SdlGamepad _gamepad;
    SdlAccelerometer _accelerometer;
    bool _contextReset = false;
};

}  // namespace engine
