#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context (desktop GL 3.3 core where ES is not
// offered), vsync, and input: the mouse as a finger, touch-screen fingers, the keyboard's keys with
// tilt and swipes made from the arrows, and the loss of focus.
#include <memory>
#include <string>
#include <utility>

#include "backend/sdl/keyboard_controls.h"
#include "backend/sdl/sdl_accelerometer.h"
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
    // The drawable's size in pixels (larger than the window's on high-density screens).
    Vec2 drawableSize() const;
    // Reads the pending events into this frame's input; false once the window was asked to close.
    // `dt` is the previous frame's length, for the keyboard's tilt.
    bool pollInput(FrameInput& frame, float dt);
    void swap();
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
    bool _contextReset = false;
    bool _offscreen = false;  // SDL's offscreen driver: no display paces the frames
    TouchTracker _touches;
    KeyboardControls _keyboard;
    SdlAccelerometer _accelerometer;
};

}  // namespace engine
