// SDL's activity runs the game by calling SDL_main in libmain.so, on a thread of its own. The game's
// main() is built under the name tarmiroMain for Android (see game/CMakeLists.txt). Built only for
// Android.
#include <SDL.h>
#include <SDL_main.h>
#include <jni.h>

#include <iostream>

#include "backend/android/android_start.h"
#include "core/line_streambuf.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/world.h"

int tarmiroMain(int argc, char** argv);

int SDL_main(int argc, char* argv[]) {
    // A phone's app has no terminal: what the program says on its standard streams goes to the
    // engine's log, which is the system log there (adb logcat -s Tarmiro), stderr's lines as errors.
    engine::LineStreambuf toErrorLog([](std::string_view line) { engine::log::error(line); });
    engine::LineStreambuf toInfoLog([](std::string_view line) { engine::log::info(line); });
    std::streambuf* const err = std::cerr.rdbuf(&toErrorLog);
    std::streambuf* const out = std::cout.rdbuf(&toInfoLog);
    // SDL is linked into libmain.so and its JNI_OnLoad is the library's: the VM comes from SDL.
    JavaVM* vm = nullptr;
    if (auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); env && env->GetJavaVM(&vm) == JNI_OK)
        engine::java::setProcessVM(vm);
    else
        engine::log::error("Java: the activity's Java VM cannot be reached");
    const int status = tarmiroMain(argc, argv);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    return status;
}

namespace engine {

std::filesystem::path androidDataDir() {
    const char* folder = SDL_AndroidGetInternalStoragePath();
    return folder ? std::filesystem::path(folder) : std::filesystem::path(".");
}

void installAndroidServices(World& world) {
    // The privacy policy's and the store page's addresses open in the phone's browser or store app.
    world.platform().setUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) log::warning("Platform: cannot open " + url + ": " + SDL_GetError());
    });
}

}  // namespace engine
