#include "backend/sdl/sdl_window.h"

#include <SDL.h>

#include "backend/sdl/sdl_library.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/log.h"
#include "render/gl.h"
#include "render/letterbox.h"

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

// Pointer names in the TouchTracker: fingers keep SDL's id made non-negative; the mouse has -1.
constexpr std::int64_t kMouseSource = -1;
constexpr std::int64_t kFingerSourceMask = INT64_MAX;

// A phone keeps the game upright: SDL's activity turns with the sensor when the window is resizable
// or no orientation is named, whatever the manifest says, and tilting to steer would turn the screen.
// A desktop window may be resized at will.
std::uint32_t windowFlags() {
#if defined(__ANDROID__)
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    return SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    return SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string& error) {
    if (!loadSdl(error)) return nullptr;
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
                                      windowFlags());
        if (w->_window) w->_context = SDL_GL_CreateContext(w->_window);
        if (w->_context) {
            w->_dialect = a.dialect;
            const char* driver = SDL_GetCurrentVideoDriver();
            w->_offscreen = driver && std::string_view(driver) == "offscreen";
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
    if (!w->makeCurrentContextUsable(error)) return nullptr;
    w->_gamepad.start();
    return w;
}

bool SdlWindow::makeCurrentContextUsable(std::string& error) {
    std::string missing;
    if (!gl::load(lookupGl, missing)) {
        error = "the GL driver lacks " + missing;
        return false;
    }
    // Vsync paces the frames where the driver can; frame times are measured either way.
    // Offscreen pictures go nowhere: nothing waits for them, whatever the driver says.
    _vsync = SDL_GL_SetSwapInterval(1) == 0 && !_offscreen;
    if (!_vsync) log::info("SdlWindow: no vsync; pictures are drawn as the steps come");
    log::info(std::string("SdlWindow: ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    return true;
}

bool SdlWindow::recreateContext(std::string& error) {
    // The attributes of the context that was made are still set: the new one is of the same kind.
    SDL_GL_DeleteContext(_context);
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("cannot make a new GL context: ") + SDL_GetError();
        return false;
    }
    return makeCurrentContextUsable(error);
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

bool SdlWindow::pollInput(FrameInput& frame, Vec2 screen) {
    bool open = true;
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    const Vec2 drawable = drawableSize();
    const Letterbox fit = Letterbox::fit(screen, drawable);
    // Mouse positions are in window units from the top, finger positions in fractions of the window
    // from the top; touches are the game screen's pixels from the bottom.
    const auto mousePixels = [&](int x, int y) {
        return fit.toScreen(
            {static_cast<float>(x) * drawable.x / static_cast<float>(std::max(windowW, 1)),
             drawable.y - static_cast<float>(y) * drawable.y / static_cast<float>(std::max(windowH, 1))});
    };
    const auto fingerPixels = [&](float x, float y) { return fit.toScreen({x * drawable.x, (1.0f - y) * drawable.y}); };
    // SDL also reports touch-screen fingers as a mouse; those copies are left out.
    const auto realMouse = [](Uint32 which) { return which != SDL_TOUCH_MOUSEID; };
    const auto fingerSource = [](SDL_FingerID id) { return static_cast<std::int64_t>(id) & kFingerSourceMask; };

    SDL_Event e;
    // Polling stops at the app's going to the background: on Android the next poll blocks until the
    // app is back, and this frame must run first, to pause the run and write what must not be lost.
    while (!frame.enteredBackground && SDL_PollEvent(&e)) {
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
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    setKey(frame.keysDown, Key::Confirm);
                if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && realMouse(e.button.which))
                    _touches.press(kMouseSource, mousePixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && realMouse(e.button.which))
                    _touches.release(kMouseSource, mousePixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (realMouse(e.motion.which)) _touches.move(kMouseSource, mousePixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                _touches.press(fingerSource(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                _touches.move(fingerSource(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                _touches.release(fingerSource(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    loseFocus(frame);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                loseFocus(frame);
                frame.enteredBackground = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                frame.enteredForeground = true;
                break;
            case SDL_RENDER_DEVICE_RESET:  // SDL made a new context, current already; the old one is gone
                _context = SDL_GL_GetCurrentContext();
                _contextReset = true;
                break;
            default:
                _gamepad.handle(e, frame);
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
    if (keys[SDL_SCANCODE_RETURN] || keys[SDL_SCANCODE_KP_ENTER]) setKey(frame.keysHeld, Key::Confirm);
    _gamepad.read(frame);
    if (const auto tilt = _accelerometer.read()) frame.acceleration = *tilt;  // a phone's sensor
    frame.touches = _touches.takeFrame();
    return open;
}

void SdlWindow::loseFocus(FrameInput& frame) {
    frame.focusLost = true;
    // A button or finger let go in another window never reports its release here.
    _touches.cancelAll();
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(_window);
    // Offscreen nothing waits for a frame to be drawn, and the queued frames pile up in memory
    // without bound: wait for each one here, as a display's swap would.
    if (_offscreen) gl::Finish();
}

}  // namespace engine
