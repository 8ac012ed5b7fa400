#include "engine/app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/input_recorder.h"
#include "app/options.h"
#include "app/session_stats.h"
#if defined(__ANDROID__)
#include "backend/android/android_start.h"
#endif
#include "backend/headless/input_script.h"
#include "backend/sdl/sdl_audio_device.h"
#include "backend/sdl/sdl_window.h"
#include "engine/log.h"
#include "engine/world.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace engine {
namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;
// A window that stalls (dragged, debugger) must not make the game leap: frame times stop here.
constexpr float kLongestFrame = 1.0f / 15.0f;
constexpr int kWindowWidth = 540, kWindowHeight = 960;  // a phone held upright
#if defined(__ANDROID__)
constexpr const char* kWindowedPlatform = "Android";
#else
constexpr const char* kWindowedPlatform = "LinuxPlayer";
#endif

std::filesystem::path defaultDataDir(const std::string& binary, bool headless) {
    // Headless runs start from nothing unless told otherwise, so that they are repeatable.
    if (headless) {
        std::string pattern = (std::filesystem::temp_directory_path() / (binary + "-XXXXXX")).string();
        if (char* made = ::mkdtemp(pattern.data())) return made;
        return std::filesystem::temp_directory_path() / binary;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / binary;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share" / binary;
    return std::filesystem::path(".") / (binary + "-data");
}

bool writeDump(const World& world, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    out << world.dump().dump(1) << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int runWorld(const WorldConfig& config, const Options& options, const GameDefinition& game,
             std::optional<InputScript>& script);

int runApp(int argc, char** argv, const GameDefinition& game) {
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << game.binaryName << ": " << error << "\n" << usageLine(game.binaryName) << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << usageLine(game.binaryName) << "\n";
        return 0;
    }
    std::optional<InputScript> script;
    if (!options->inputFile.empty()) {
        std::ifstream in(options->inputFile, std::ios::binary);
        if (!in) {
            std::cerr << game.binaryName << ": cannot read the input file " << options->inputFile << "\n";
            return 2;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        script = InputScript::parse(text, error);
        if (!script) {
            std::cerr << game.binaryName << ": " << options->inputFile << ": " << error << "\n";
            return 2;
        }
    }

    const bool temporaryData = options->dataDir.empty() && options->headless;
    WorldConfig config;
    config.assetsDir = options->assetsDir.empty() ? game.assetsDir : std::filesystem::path(options->assetsDir);
    config.dataDir = options->dataDir.empty() ? defaultDataDir(game.binaryName, options->headless)
                                              : std::filesystem::path(options->dataDir);
    config.seed = options->seed;
#if defined(__ANDROID__)
    // A phone starts the game without a command line: the APK's assets and the app's private folder.
    try {
        config.assetSource = openAndroidAssets();
    } catch (const AssetError& e) {
        log::error(std::string("cannot load the game's data: ") + e.what());
        return 1;
    }
    config.dataDir = androidDataDir();
#endif
    const int status = runWorld(config, *options, game, script);
    if (temporaryData) {
        std::error_code ec;
        std::filesystem::remove_all(config.dataDir, ec);
    }
    return status;
}

int runWorld(const WorldConfig& config, const Options& options, const GameDefinition& game,
             std::optional<InputScript>& script) {
    // The window outlives the world, so that the renderer frees its GL objects while the context is alive.
    std::unique_ptr<SdlWindow> window;
    if (!options.headless) {
        std::string error;
        const Vec2 size = options.window.value_or(Vec2(kWindowWidth, kWindowHeight));
        window = SdlWindow::open(game.binaryName, static_cast<int>(size.x), static_cast<int>(size.y), error);
        if (!window) {
            std::cerr << game.binaryName << ": " << error << " (--headless runs without a window)\n";
            return 1;
        }
    }
    World world(config);
    world.platform().useSystemLocale();
    if (!options.headless) world.platform().useSystemNetworkProbe();  // headless keeps its settable answer
    if (options.screen) world.input().setScreenSize(*options.screen);
    world.input().setSafeInsets(options.safeArea);
    if (window) {
        world.platform().setPlatformName(kWindowedPlatform);
        world.input().setScreenSize(window->drawableSize());
        auto renderer = std::make_unique<Renderer>(world, window->dialect());
        if (!renderer->ready()) return 1;  // the shader's fault is in the log
        world.addSystem(std::move(renderer));
        installDesktopAudio(world);  // without an output the game runs silent
    }
    if (game.registerTypes) game.registerTypes(world.types());
    if (game.prepareWorld) game.prepareWorld(world);
    std::unique_ptr<Session> session;
    if (game.makeSession) {
        SessionSettings settings;
        settings.seed = options.seed;
        settings.autoplay = options.autoplay;
        settings.botSkill = static_cast<float>(options.botSkill.value_or(1.0));
        settings.invulnerable = options.invulnerable;
        session = game.makeSession(world, settings);
    } else if (options.autoplay || options.invulnerable) {
        std::cerr << game.binaryName << ": this game has no bot and no benchmark settings\n";
        return 2;
    }
    std::optional<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = InputRecorder::open(options.recordFile);
        if (!recorder) {
            std::cerr << game.binaryName << ": cannot write the input record " << options.recordFile << "\n";
            return 2;
        }
    }

    try {
        world.validateAssets();
        const BuildDesc& build = world.assets().build();
        if (options.scene.empty()) {
            world.loadSceneNow(build.scenes.front());
        } else {
            if (!world.assets().hasScene(options.scene)) {
                std::cerr << game.binaryName << ": unknown scene '" << options.scene << "'\n";
                return 2;
            }
            world.createPersistentObjects();
            world.loadSceneNow(options.scene);
        }
    } catch (const AssetError& e) {
        log::error(std::string("cannot load the game's data: ") + e.what());
        return 1;
    }

    const auto writeRequested = [&](long f) {
        for (const DumpRequest& d : options.dumps)
            if (d.frame == f && !writeDump(world, d.file)) {
                log::error("cannot write the dump " + d.file);
                return false;
            }
        for (const DumpRequest& s : options.screenshots)
            if (s.frame == f && !writeScreenshot(s.file, window->drawableSize())) {
                log::error("cannot write the screenshot " + s.file);
                return false;
            }
        return true;
    };

    long headlessFrames = 600;
    if (options.frames) headlessFrames = *options.frames;
    if (options.seconds) headlessFrames = static_cast<long>(std::ceil(*options.seconds / kHeadlessStep - 1e-9));
    std::optional<SessionStats> stats;
    if (!options.statsFile.empty()) stats.emplace(world);
    // One frame of the session, measured whole: the bot's turn, the record, the step.
    const auto runFrame = [&](long f, float dt, FrameInput input) {
        if (stats) stats->beginFrame();
        if (session) session->beforeFrame(f, world, input);
        if (stats) stats->sessionDone();
        if (recorder) recorder->frame(f, input);
        world.step(dt, std::move(input));
        if (stats) stats->endFrame();
    };

    if (!window) {
        for (long f = 1; f <= headlessFrames && !world.quitRequested(); ++f) {
            runFrame(f, kHeadlessStep, script ? script->frame(f, world.platform()) : FrameInput{});
            if (!writeRequested(f)) return 1;
        }
    } else {
        // Until the window closes, or for the frames or real seconds asked for.
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        float dt = kHeadlessStep;
        for (long f = 1; !world.quitRequested(); ++f) {
            if (options.frames && f > *options.frames) break;
            if (options.seconds && world.time().realTime >= *options.seconds) break;
            FrameInput input;
            if (!window->pollInput(input, dt)) break;
            if (script) input = script->frame(f, world.platform());
            if (window->takeContextReset()) world.system<Renderer>()->rebuild();
            world.input().setScreenSize(window->drawableSize());
            runFrame(f, dt, std::move(input));
            if (!writeRequested(f)) return 1;
            window->swap();
            if (stats) stats->presented();
            if (options.loseContextAfter == f) {
                std::string error;
                if (!window->recreateContext(error)) {
                    log::error(error);
                    return 1;
                }
                world.system<Renderer>()->rebuild();
            }
            const auto now = Clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
            last = now;
        }
    }
    if (recorder && !recorder->finish()) log::error("cannot write the input record " + options.recordFile);
    if (stats) {
        std::ofstream out(options.statsFile, std::ios::binary | std::ios::trunc);
        out << stats->report(session ? session->statistics(world) : Json::object()).dump(1) << "\n";
        if (!out) log::error("cannot write the statistics " + options.statsFile);
    }
    if (world.preferences().dirty()) world.preferences().save();
    return 0;
}

}  // namespace engine
