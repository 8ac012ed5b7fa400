#include "engine/app.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <thread>

#include "app/input_recorder.h"
#include "app/options.h"
#include "app/session_stats.h"
#if defined(__ANDROID__)
#include "backend/android/android_start.h"
#endif
#include "backend/headless/input_script.h"
#include "backend/sdl/sdl_audio_device.h"
#include "backend/sdl/sdl_window.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/world.h"
#include "render/letterbox.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace engine {
namespace {

// The simulation's step, in a window as headless.
constexpr float kStep = 1.0f / 60.0f;
// A window that stalls (dragged, debugger) must not make the game leap: frame times stop here.
constexpr float kLongestFrame = 1.0f / 15.0f;
constexpr int kWindowWidth = 540, kWindowHeight = 960;  // a phone held upright
#if defined(__ANDROID__)
constexpr const char* kWindowedPlatform = "Android";
#else
constexpr const char* kWindowedPlatform = "LinuxPlayer";
#endif

// A screen of the window's shape, as wide as a phone's in pixels.
Vec2 phoneScreenShaped(Vec2 window) {
    constexpr float kPhoneWidth = 1080.0f;
    return {kPhoneWidth, std::max(1.0f, std::round(window.y * kPhoneWidth / std::max(window.x, 1.0f)))};
}

// An input script is a few lines a second of play: a file beyond this is no script.
constexpr std::size_t kMaxInputScriptBytes = 64u << 20;

// A fresh folder of this run's own under the system's temp folder, or nothing (and why) when none
// can be made there: a headless run never borrows a folder it did not make, since it removes its
// folder at the end.
std::optional<std::filesystem::path> makeTemporaryDataDir(const std::string& binary, std::string& error) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temp folder to keep this run's data in (" + ec.message() + ")";
        return std::nullopt;
    }
    std::string pattern = (temp / (binary + "-XXXXXX")).string();
    if (char* made = ::mkdtemp(pattern.data())) return std::filesystem::path(made);
    error = "cannot make a folder for this run's data in " + temp.string() + " (" + std::strerror(errno) + ")";
    return std::nullopt;
}

std::filesystem::path defaultDataDir(const std::string& binary) {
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
        const Files::Reading input = Files::readAtMost(options->inputFile, kMaxInputScriptBytes);
        if (input.status != Files::ReadStatus::Read) {
            std::cerr << game.binaryName << ": cannot read the input file " << options->inputFile
                      << (input.status == Files::ReadStatus::TooBig
                              ? " (bigger than " + std::to_string(kMaxInputScriptBytes) + " bytes)"
                              : std::string(input.status == Files::ReadStatus::Absent ? "" : " (not a regular file)"))
                      << "\n";
            return 2;
        }
        script = InputScript::parse(input.text, error);
        if (!script) {
            std::cerr << game.binaryName << ": " << options->inputFile << ": " << error << "\n";
            return 2;
        }
        if (options->autoplay && script->plays()) {
            std::cerr << game.binaryName << ": give --input or --autoplay, not both (beside --autoplay an input file "
                      << "may only say what happens to the app: focus, background, foreground, network)\n";
            return 2;
        }
    }

    // Headless runs start from nothing unless told otherwise, so that they are repeatable.
    const bool temporaryData = options->dataDir.empty() && options->headless;
    WorldConfig config;
    config.assetsDir = options->assetsDir.empty() ? game.assetsDir : std::filesystem::path(options->assetsDir);
    if (!options->dataDir.empty()) {
        config.dataDir = options->dataDir;
    } else if (temporaryData) {
        const auto made = makeTemporaryDataDir(game.binaryName, error);
        if (!made) {
            std::cerr << game.binaryName << ": " << error << "; give a data folder with --data-dir\n";
            return 1;
        }
        config.dataDir = *made;
    } else {
        config.dataDir = defaultDataDir(game.binaryName);
    }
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
    // A headless run draws only to take its pictures, in a window nobody sees.
    const bool drawing = !options.headless || !options.screenshots.empty();
    if (options.headless && drawing) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The window outlives the world, so that the renderer frees its GL objects while the context is alive.
    std::unique_ptr<SdlWindow> window;
    World world(config);
    // Every save of the session would fail in silence: the player hears it once, at the start.
    if (const auto fault = world.files().dataFolderFault())
        std::cerr << game.binaryName << ": the data folder " << world.files().persistentDataPath()
                  << " cannot keep the game's progress (" << *fault << "); playing on without saving\n";
    world.platform().useSystemLocale();
    // A script says what the network does; otherwise a window asks the system and headless keeps its
    // settable answer.
    if (!options.headless && !script) world.platform().useSystemNetworkProbe();
    if (!options.headless) world.platform().setPlatformName(kWindowedPlatform);
    if (options.screen) world.input().setScreenSize(*options.screen);
    world.input().setSafeInsets(options.safeArea);
    // A recording replays as on the device it was made on.
    if (script && !script->platformName().empty()) world.platform().setPlatformName(script->platformName());
    if (script && script->screen()) world.input().setScreenSize(*script->screen());
    if (game.registerTypes) game.registerTypes(world.types());
    if (game.prepareWorld) game.prepareWorld(world);
    // Every template and scene is checked while the window and its GL context come up, the slowest
    // part of a windowed start; nothing touches the world until the check is over.
    std::future<std::exception_ptr> assetCheck =
        std::async(drawing ? std::launch::async : std::launch::deferred, [&world]() -> std::exception_ptr {
            try {
                world.validateAssets();
            } catch (...) {
                return std::current_exception();
            }
            return nullptr;
        });
    std::unique_ptr<Renderer> madeRenderer;
    if (drawing) {
        std::string error;
        // A headless picture is half the screen's size, as the default window is of the default screen.
        const Vec2 size = options.headless ? options.screen.value_or(Vec2(kWindowWidth, kWindowHeight) * 2.0f) * 0.5f
                                           : options.window.value_or(Vec2(kWindowWidth, kWindowHeight));
        window = SdlWindow::open(game.binaryName, static_cast<int>(size.x), static_cast<int>(size.y), error);
        if (!window) {
            std::cerr << game.binaryName << ": " << error << " (--headless runs without a window)\n";
            return 1;
        }
        // Its shaders are compiled before it joins the world's systems.
        madeRenderer = std::make_unique<Renderer>(world, window->dialect());
        if (!madeRenderer->ready()) return 1;  // the shader's fault is in the log
    }
    const std::exception_ptr assetFault = assetCheck.get();
    // A window's screen has the window's shape at a phone's width, whatever the window's size, so that
    // what happens on it is the same in any window and in a recording's replay.
    const bool screenFollowsWindow = !options.headless && !(script && script->screen());
    if (screenFollowsWindow) world.input().setScreenSize(phoneScreenShaped(window->drawableSize()));
    // A window's insets are given in its own pixels, as a person measures them on it.
    const auto windowInsets = [&] {
        const float k = 1.0f / Letterbox::fit(world.input().screenSize(), window->drawableSize()).scale;
        const SafeInsets& i = options.safeArea;
        world.input().setSafeInsets({i.top * k, i.bottom * k, i.left * k, i.right * k});
    };
    if (!options.headless) windowInsets();
    Renderer* renderer = madeRenderer.get();
    if (madeRenderer) {
        world.addSystem(std::move(madeRenderer));
        if (!options.headless) installDesktopAudio(world);  // without an output the game runs silent
    }
    std::unique_ptr<Session> session;
    if (game.makeSession) {
        SessionSettings settings;
        settings.seed = options.seed;
        settings.autoplay = options.autoplay;
        settings.botSkill = static_cast<float>(options.botSkill.value_or(1.0));
        settings.invulnerable = options.invulnerable;
        settings.consentZone = options.consentZone;
        session = game.makeSession(world, settings);
    } else if (options.autoplay || options.invulnerable || !options.consentZone.empty()) {
        std::cerr << game.binaryName << ": this game has no bot, benchmark or consent settings\n";
        return 2;
    }
    std::optional<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = InputRecorder::open(options.recordFile, world.input().screenSize(), world.platform().platformName());
        if (!recorder) {
            std::cerr << game.binaryName << ": cannot write the input record " << options.recordFile << "\n";
            return 2;
        }
    }

    try {
        if (assetFault) std::rethrow_exception(assetFault);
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
        bool drawn = false;
        for (const DumpRequest& s : options.screenshots) {
            if (s.frame != f) continue;
            // The picture of a step shows that step itself, windowed or not.
            if (!drawn) {
                renderer->setTargetSize(window->drawableSize());
                world.draw(1.0f);
                drawn = true;
            }
            if (!writeScreenshot(s.file, window->drawableSize())) {
                log::error("cannot write the screenshot " + s.file);
                return false;
            }
        }
        return true;
    };

    // --frames and --seconds count steps of 1/60 s in every mode; a window without either runs
    // until it is closed.
    std::optional<long> steps;
    if (options.frames) steps = *options.frames;
    if (options.seconds) steps = static_cast<long>(std::ceil(*options.seconds / kStep - 1e-9));
    if (options.headless && !steps) steps = 600;
    std::optional<SessionStats> stats;
    if (!options.statsFile.empty()) stats.emplace(world);
    // One step of the session, measured whole: the bot's turn, the record, the step (and the picture
    // drawn after it, when there is one).
    const auto runStep = [&](long f, FrameInput& input, const std::function<void()>& afterStep) {
        if (script) input = script->frame(f, world.platform());
        if (stats) stats->beginFrame();
        if (session) session->beforeFrame(f, world, input);
        if (stats) stats->sessionDone();
        if (recorder) recorder->frame(f, input, world.platform().networkReachable());
        world.step(kStep, input);
        if (afterStep) afterStep();
        if (stats) stats->endFrame();
        if (!writeRequested(f)) return false;
        if (options.loseContextAfter == f) {
            std::string error;
            if (!window->recreateContext(error)) {
                log::error(error);
                return false;
            }
            renderer->rebuild();
        }
        return true;
    };

    // One frame's input, kept from step to step: the touches of the bot or of the window reuse its storage.
    FrameInput input;
    input.touches.reserve(FrameInput::kRoomForTouches);
    if (options.headless) {
        for (long f = 1; f <= *steps && !world.quitRequested(); ++f) {
            input.clear();
            if (!runStep(f, input, {})) return 1;
        }
    } else {
        // Steps keep to real time, drawing goes as fast as the display lets it: a slow picture is
        // followed by several steps, a fast one by none, and each picture shows the world part of
        // the way from the next-to-last step to the last.
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        double owed = kStep;  // the first step runs at once
        long f = 0;
        bool open = true;
        const auto drawPicture = [&] {
            renderer->setTargetSize(window->drawableSize());
            world.draw(static_cast<float>(std::clamp(owed / kStep, 0.0, 1.0)));
        };
        while (open && !world.quitRequested() && !(steps && f >= *steps)) {
            const auto now = Clock::now();
            owed += std::min(std::chrono::duration<double>(now - last).count(), static_cast<double>(kLongestFrame));
            last = now;
            const long due = static_cast<long>(owed / kStep);
            for (long i = 0; i < due && open && !world.quitRequested() && !(steps && f >= *steps); ++i) {
                // Events are read just before the step they belong to: a touch's phases and a key's
                // press reach the game one step each, however the pictures fall.
                input.clear();
                if (screenFollowsWindow) world.input().setScreenSize(phoneScreenShaped(window->drawableSize()));
                windowInsets();
                if (!window->pollInput(input, world.input().screenSize())) {
                    open = false;
                    break;
                }
                if (window->takeContextReset()) renderer->rebuild();
                owed -= kStep;
                const bool lastOfPicture = i + 1 == due;
                if (!runStep(++f, input, lastOfPicture ? std::function<void()>(drawPicture) : nullptr)) return 1;
            }
            if (due == 0) {
                drawPicture();
                if (!window->vsync()) {
                    // Nothing paces the pictures: wait for the next step instead of drawing the same one again.
                    const double wait = kStep - owed;
                    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                }
            }
            window->swap();
            if (stats && due > 0) stats->presented();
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
