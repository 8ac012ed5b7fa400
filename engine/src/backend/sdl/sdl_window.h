#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context (desktop GL 3.3 core where ES is not
// offered), vsync, the mouse as finger 0 and the keyboard's few keys.
#include <memory>
#include <string>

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
    bool pollInput(FrameInput& frame);
    void swap();

private:
    SdlWindow() = default;
    void toggleFullscreen();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    ShaderDialect _dialect = ShaderDialect::Es300;
    // The mouse as a finger: down since a Began; an up that came in the Began frame ends a frame later.
    bool _fingerDown = false;
    bool _endPending = false;
    Vec2 _fingerPosition{0.0f};
};

}  // namespace engine
