#pragma once
// SDL2 and SDL2_mixer are opened when the first window, sound output or gamepad needs them, not
// when the program starts: a headless run never loads them, nor the sixty-odd libraries they bring
// (loading those was a quarter of a headless start). Include this after <SDL.h> (and <SDL_mixer.h>):
// inside namespace engine each SDL function below is then a pointer of the same name, filled in by
// loadSdl(), and calls need no change. A phone's app is linked with SDL, which its activity loads
// first, and so is a browser's page, which cannot open libraries: there the names are SDL's own.
#include <string>

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
#define ENGINE_SDL_LINKED 1
#else
#define ENGINE_SDL_LINKED 0
#endif

#if !ENGINE_SDL_LINKED
#include <SDL.h>
#include <SDL_mixer.h>

// clang-format cannot lay out lists of macro calls; these stay as written.
// clang-format off
#define ENGINE_SDL_FUNCTIONS(X)                                                                            \
    X(SDL_AudioInit) X(SDL_CreateThread) X(SDL_CreateWindow) X(SDL_DestroyWindow)                          \
    X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_GetCurrentContext)                            \
    X(SDL_GL_GetDrawableSize) X(SDL_GL_GetProcAddress) X(SDL_GL_ResetAttributes) X(SDL_GL_SetAttribute)    \
    X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow) X(SDL_GameControllerClose)                              \
    X(SDL_GameControllerGetAxis) X(SDL_GameControllerGetButton) X(SDL_GameControllerGetJoystick)           \
    X(SDL_GameControllerName) X(SDL_GameControllerOpen) X(SDL_GameControllerRumble) X(SDL_GetCurrentAudioDriver)                       \
    X(SDL_GetCurrentVideoDriver) X(SDL_GetError) X(SDL_GetKeyboardState) X(SDL_GetWindowFlags)             \
    X(SDL_GetWindowSize) X(SDL_InitSubSystem) X(SDL_JoystickInstanceID) X(SDL_NumSensors)                  \
    X(SDL_PollEvent) X(SDL_QuitSubSystem) X(SDL_RWFromConstMem) X(SDL_SensorClose) X(SDL_SensorGetData)    \
    X(SDL_SensorGetDeviceType) X(SDL_SensorOpen) X(SDL_SetWindowFullscreen) X(SDL_WaitThread)              \
    X(SDL_getenv)

#define ENGINE_MIXER_FUNCTIONS(X)                                                                           \
    X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_HaltChannel)        \
    X(Mix_HaltMusic) X(Mix_LoadMUS_RW) X(Mix_LoadWAV_RW) X(Mix_OpenAudio) X(Mix_Pause) X(Mix_PauseMusic)   \
    X(Mix_PlayChannel) X(Mix_PlayMusic) X(Mix_Playing) X(Mix_PlayingMusic) X(Mix_QuerySpec) X(Mix_Resume)  \
    X(Mix_ResumeMusic) X(Mix_SetPanning) X(Mix_SetPostMix) X(Mix_Volume) X(Mix_VolumeMusic)
// clang-format on
#endif

namespace engine {

#if !ENGINE_SDL_LINKED
#define ENGINE_SDL_POINTER(name) extern decltype(&::name) name;
ENGINE_SDL_FUNCTIONS(ENGINE_SDL_POINTER)
ENGINE_MIXER_FUNCTIONS(ENGINE_SDL_POINTER)
#undef ENGINE_SDL_POINTER
#endif

// Opens the libraries once; false, with the reason, when they or one of the functions are missing.
bool loadSdl(std::string& error);

}  // namespace engine
