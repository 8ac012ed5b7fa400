#include "backend/sdl/sdl_window.h"

#include <SDL.h>

#include "engine/log.h"
#include "render/gl.h"

namespace engine {
namespace {

void* lookupGl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

bool isBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_BACKSPACE;
}

void setKey(bool* keys, Key k) {
    keys[static_cast<int>(k)] = true;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    struct Attempt {
        int profile, major, minor;
        ShaderDialect dialect;
    };
    for (const Attempt& a : {Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, ShaderDialect::Es300},
                             Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, ShaderDialect::Core330}}) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        w->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (w->_window) w->_context = SDL_GL_CreateContext(w->_window);
        if (w->_context) {
            w->_dialect = a.dialect;
            break;
        }
        error = SDL_GetError();
        if (w->_window) SDL_DestroyWindow(w->_window);
        w->_window = nullptr;
    }
    if (!w->_context) {
        error = "cannot make an OpenGL ES 3.0 or GL 3.3 context: " + error;
        return nullptr;
    }
    std::string missing;
    if (!gl::load(lookupGl, missing)) {
        error = "the GL driver lacks " + missing;
        return nullptr;
    }
    // Vsync paces the frames where the driver can; frame times are measured either way.
    if (SDL_GL_SetSwapInterval(1) != 0) log::info("SdlWindow: no vsync; frames run as fast as they draw");
    log::info(std::string("SdlWindow: ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    return w;
}

SdlWindow::~SdlWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

void SdlWindow::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::pollInput(FrameInput& frame) {
    bool open = true;
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    const Vec2 drawable = drawableSize();
    // Mouse positions are in window units from the top; touches are drawable pixels from the bottom.
    const auto toPixels = [&](int x, int y) {
        return Vec2(static_cast<float>(x) * drawable.x / static_cast<float>(std::max(windowW, 1)),
                    drawable.y - static_cast<float>(y) * drawable.y / static_cast<float>(std::max(windowH, 1)));
    };

    const Vec2 previous = _fingerPosition;
    bool began = false, ended = false;
    if (_endPending) {
        _endPending = false;
        ended = true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (isBackKey(e.key.keysym.sym)) setKey(frame.keysDown, Key::Back);
                if (e.key.keysym.sym == SDLK_LEFT) setKey(frame.keysDown, Key::Left);
                if (e.key.keysym.sym == SDLK_RIGHT) setKey(frame.keysDown, Key::Right);
                if (e.key.keysym.sym == SDLK_UP) setKey(frame.keysDown, Key::Up);
                if (e.key.keysym.sym == SDLK_DOWN) setKey(frame.keysDown, Key::Down);
                if (e.key.keysym.sym == SDLK_SPACE) setKey(frame.keysDown, Key::Space);
                if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || _fingerDown || ended) break;
                _fingerDown = true;
                began = true;
                _fingerPosition = toPixels(e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !_fingerDown) break;
                _fingerDown = false;
                _fingerPosition = toPixels(e.button.x, e.button.y);
                // A click inside one frame still shows its Began before its Ended.
                if (began)
                    _endPending = true;
                else
                    ended = true;
                break;
            case SDL_MOUSEMOTION:
                if (_fingerDown) _fingerPosition = toPixels(e.motion.x, e.motion.y);
                break;
            default:
                break;
        }
    }

    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (keys[SDL_SCANCODE_ESCAPE] || keys[SDL_SCANCODE_BACKSPACE] || keys[SDL_SCANCODE_AC_BACK])
        setKey(frame.keysHeld, Key::Back);
    if (keys[SDL_SCANCODE_LEFT]) setKey(frame.keysHeld, Key::Left);
    if (keys[SDL_SCANCODE_RIGHT]) setKey(frame.keysHeld, Key::Right);
    if (keys[SDL_SCANCODE_UP]) setKey(frame.keysHeld, Key::Up);
    if (keys[SDL_SCANCODE_DOWN]) setKey(frame.keysHeld, Key::Down);
    if (keys[SDL_SCANCODE_SPACE]) setKey(frame.keysHeld, Key::Space);

    if (began || ended || _fingerDown) {
        Touch t;
        t.fingerId = 0;
        t.position = _fingerPosition;
        t.deltaPosition = began ? Vec2(0.0f) : _fingerPosition - previous;
        t.phase = began                           ? TouchPhase::Began
                  : ended                         ? TouchPhase::Ended
                  : t.deltaPosition != Vec2(0.0f) ? TouchPhase::Moved
                                                  : TouchPhase::Stationary;
        frame.touches.push_back(t);
    }
    return open;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace engine
