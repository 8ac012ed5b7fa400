/*
 * Finds the functions of SDL2 and SDL2_mixer at run time and keeps their addresses in pointers of
 * the same names, so a call through one needs a loadSdl() that succeeded first. The same two lists
 * of names define the pointers, null at first, and then fill them. Where SDL is linked in,
 * loadSdl() only answers true.
 */
#include "backend/sdl/sdl_library.h"

#if !ENGINE_SDL_LINKED
#include <dlfcn.h>
#endif

namespace engine {

#if ENGINE_SDL_LINKED

bool loadSdl(std::string&) {
    return true;
}

#else

#define ENGINE_SDL_POINTER(name) decltype(&::name) name = nullptr;
ENGINE_SDL_FUNCTIONS(ENGINE_SDL_POINTER)
ENGINE_MIXER_FUNCTIONS(ENGINE_SDL_POINTER)
#undef ENGINE_SDL_POINTER

namespace {

// Empty when every function was found, else why not.
std::string openLibraries() {
    void* sdl = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!sdl) return std::string("cannot load SDL2: ") + ::dlerror();
    void* mixer = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!mixer) return std::string("cannot load SDL2_mixer: ") + ::dlerror();
    std::string missing;
    // Goes on past a missing function, so that one message names them all: "SDL_getenv,
    // Mix_Volume".
    const auto find = [&missing](void* library, const char* name) {
        void* found = ::dlsym(library, name);
        if (!found) missing += missing.empty() ? name : std::string(", ") + name;
        return found;
    };
#define ENGINE_SDL_FIND(name) name = reinterpret_cast<decltype(name)>(find(sdl, #name));
#define ENGINE_MIXER_FIND(name) name = reinterpret_cast<decltype(name)>(find(mixer, #name));
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_FIND)
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_FIND)
#undef ENGINE_SDL_FIND
#undef ENGINE_MIXER_FIND
    return missing.empty() ? std::string() : "the SDL2 libraries lack " + missing;
}

}  // namespace

bool loadSdl(std::string& error) {
    // Opened on the main thread, by the first window, sound output or gamepad.
    static const std::string fault = openLibraries();
    // The libraries are tried once: after a failure each later call repeats its reason.
    error = fault;
    return fault.empty();
}

#endif

}  // namespace engine
