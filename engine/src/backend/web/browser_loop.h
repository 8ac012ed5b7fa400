#pragma once
// The browser runs the game's frames from its own loop (the page's animation frames): a page that
// blocked in a loop of its own would never draw nor hear of a touch.
#include <functional>

namespace engine {

class World;

// Calls `frame` at every animation frame until it answers false; returns at once. `world` is what
// the page may ask about meanwhile (tarmiro_world_dump); it must outlive the frames.
void runInBrowser(World& world, std::function<bool()> frame);

}  // namespace engine
