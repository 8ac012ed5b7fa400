#pragma once
// The command line of the game binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {

// The longest session the command line accepts: a day of play, far beyond any soak or benchmark,
// and well inside what a frame counter and the statistics can hold.
inline constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
inline constexpr long kMaxFrames = static_cast<long>(kMaxSeconds) * 60;

struct DumpRequest {
    long frame;
    std::string file;
};

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;  // simulated time
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::string inputFile;
    std::vector<DumpRequest> dumps;
    bool dumpExact = false;                // dumps keep every bit of positions and rotations (quaternions), unrounded
    std::vector<DumpRequest> screenshots;  // PNG pictures of the window
    std::string statsFile;                 // statistics written at exit
    std::string recordFile;                // the session's input, written as an input file
    std::string hashTraceFile;             // the gameplay hash after every hashTraceEvery-th frame
    long hashTraceEvery = 1;
    bool invulnerable = false;
    bool autoplay = false;
    std::optional<double> botSkill;  // 0..1, only with --autoplay
    std::string consentZone;     // "gdpr", "ccpa" or "none": the region the consent layer answers; empty: as authored
    std::string date;            // YYYY-MM-DD: the day the game takes as today (UTC); empty: the clock's
    bool daily = false;          // the run scene is an attempt at the day's street (with --scene SceneIngame)
    std::optional<Vec2> screen;  // headless: the screen's size in pixels (default 1080x1920)
    std::optional<Vec2> window;  // windowed: the window's size (default 540x960)
    SafeInsets safeArea;         // insets the screen keeps clear, simulated, in pixels
    std::optional<long> loseContextAfter;  // windowed: the GL context is dropped and made anew after that frame
    std::optional<double>
        renderScale;              // 0.25..1: the 3D cameras' share of the screen's size; else by the screen's class
    bool countFragments = false;  // draw overdraw counts instead of colours, and report them
    bool help = false;
};

// Nothing, with the reason in `error`, when the arguments are not understood.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usageLine(const std::string& binary);

}  // namespace engine
