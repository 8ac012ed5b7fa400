// SDL's activity runs the game by calling SDL_main in libmain.so, on a thread of its own. The game's
// main() is built under the name tarmiroMain for Android (see game/CMakeLists.txt). Built only for
// Android.
#include <SDL.h>
#include <SDL_main.h>

#include "backend/android/android_start.h"

int tarmiroMain(int argc, char** argv);

int SDL_main(int argc, char* argv[]) {
    return tarmiroMain(argc, argv);
}

namespace engine {

std::filesystem::path androidDataDir() {
    const char* folder = SDL_AndroidGetInternalStoragePath();
    return folder ? std::filesystem::path(folder) : std::filesystem::path(".");
}

}  // namespace engine
