#include "backend/web/browser_loop.h"

#include <emscripten.h>

#include <string>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {

struct BrowserLoop {
    World* world = nullptr;
    std::function<bool()> frame;
    bool drawn = false;  // the first frame has been shown
};
BrowserLoop* running = nullptr;

void oneFrame(void*) {
    if (running->frame()) {
        if (!running->drawn)
            EM_ASM({
                if (Module.onFirstFrame) Module.onFirstFrame();
            });
        running->drawn = true;
        return;
    }
    emscripten_cancel_main_loop();
    delete running;
    running = nullptr;
    // The page tells the player the game has ended instead of showing its last picture for ever.
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

}  // namespace

void runInBrowser(World& world, std::function<bool()> frame) {
    running = new BrowserLoop{&world, std::move(frame)};
    // 0 frames per second: the browser's animation frames, which follow the display.
    emscripten_set_main_loop_arg(oneFrame, nullptr, 0, false);
}

}  // namespace engine

// The world as a dump (scene, time scale, every object), for the page's tests to read the game's
// state instead of its pixels; empty once the game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tarmiro_world_dump() {
    static std::string text;
    text = engine::running ? engine::running->world->dump().dump() : std::string();
    return text.c_str();
}

// Where the active object of that name (a button, say) is on the screen, as "[x, y]" in shares of
// the canvas from its top left, seen through the camera of that name; empty when either is missing.
// The game's screen has the canvas's shape, so the shares are the canvas's own.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tarmiro_screen_point(const char* objectName, const char* cameraName) {
    static std::string text;
    text.clear();
    if (!engine::running) return text.c_str();
    engine::World& world = *engine::running->world;
    const engine::Object* object = world.find(objectName);
    const engine::Camera* camera = engine::Camera::find(world, cameraName);
    if (!object || !camera) return text.c_str();
    const engine::Vec3 p = camera->worldToScreenPoint(object->position());
    const engine::Vec2 screen = world.input().screenSize();
    text = "[" + std::to_string(p.x / screen.x) + ", " + std::to_string(1.0f - p.y / screen.y) + "]";
    return text.c_str();
}
