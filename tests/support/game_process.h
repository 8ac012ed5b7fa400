#pragma once
// The real game binary run as a child process with its output kept, and the pictures it writes read
// back: for the tests of what only the whole program does (windows, screenshots, packs).
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A window drawn offscreen with no sound device. The GL driver is unloaded at exit and keeps what it
// allocated: a sanitizer build would report that as leaks of an unknown module, so leak checking is
// off for the child process.
inline constexpr const char* offscreenWindow =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";

std::string readFile(const std::filesystem::path& file);

struct GameRun {
    int status = -1;     // the exit status; -1 when the process did not exit by itself
    std::string output;  // standard output and error together

    // A machine without a usable display driver: the tests that draw skip there.
    bool noGlContext() const;
};

// Runs the game with `arguments` after `environment` (variable assignments for the shell); its output
// goes through `log`.
GameRun runGame(const std::string& arguments, const std::filesystem::path& log, const std::string& environment = "");

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // 3 bytes a pixel, rows from the top; empty if the file is unreadable
};

Picture loadPicture(const std::string& file);

// The share of channel values of two same-sized pictures that differ by more than `tolerance` levels.
double differingShare(const Picture& a, const Picture& b, int tolerance);

}  // namespace testing_support
