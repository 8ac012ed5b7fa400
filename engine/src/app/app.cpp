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

#include "app/hash_trace.h"
#include "app/input_recorder.h"
#include "app/options.h"
#include "app/session_stats.h"
#include "app/state_hash.h"
#if defined(__ANDROID__)
#include "backend/android/android_start.h"
#endif
#include "backend/headless/input_script.h"
#include "backend/sdl/sdl_audio_device.h"
#include "backend/sdl/sdl_window.h"
#if defined(__EMSCRIPTEN__)
#include "backend/web/browser_loop.h"
#endif
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/java/device_reports.h"
#include "render/letterbox.h"
#include "render/render_scale.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace engine {
namespace {

// The simulation's step, in a window as headless.
constexpr float kStep = 1.0f / 60.0f;
// A window that stalls (dragged, debugger) must not make the game leap: frame times stop here.
constexpr float kLongestFrame = 1.0f / 15.0f;
#if defined(__EMSCRIPTEN__)
constexpr bool kSingleThreaded = true;  // a page without cross-origin isolation has one thread
#else
constexpr bool kSingleThreaded = false;
#endif
constexpr int kWindowWidth = 540, kWindowHeight = 960;  // a phone held upright
#if defined(__ANDROID__)
constexpr const char* kWindowedPlatform = "Android";
#elif defined(__EMSCRIPTEN__)
constexpr const char* kWindowedPlatform = "WebGLPlayer";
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

bool writeDump(const World& world, const std::string& file, bool exact) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    out << world.dump(exact).dump(1) << "\n";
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
    // A recording replays as it was made: its own seed and scene.
    Options replayed = *options;
    if (script && script->seed()) config.seed = replayed.seed = *script->seed();
    if (script && !script->scene().empty()) replayed.scene = script->scene();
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
    const int status = runWorld(config, replayed, game, script);
    if (temporaryData) {
        std::error_code ec;
        std::filesystem::remove_all(config.dataDir, ec);
    }
    return status;
}

namespace {

// One session of the game, from the world's making to its last frame. Its state lives in one object
// so that a browser, which calls each frame from its own loop, can keep it between the calls.
class AppRun {
public:
    AppRun(const WorldConfig& config, const Options& options, const GameDefinition& game,
           std::optional<InputScript> script)
        : _options(options), _game(game), _script(std::move(script)), _world(config) {}

    // Everything before the first frame: nothing when the frames may start, else the exit status.
    std::optional<int> start();
    // The headless session, all of it; its exit status.
    int runHeadless();
    // One turn of a window's loop: the steps that are due and a picture. False when the session is over.
    bool windowedFrame();
    // What the end of a session writes; the exit status.
    int finish();

    World& world() { return _world; }

private:
    bool writeRequested(long f);
    bool runStep(long f, const std::function<void()>& afterStep);
    void applyWindowInsets();
    void takeDeviceReport();
    void drawPicture();

    const Options _options;
    const GameDefinition _game;
    std::optional<InputScript> _script;
    // The window outlives the world, so that the renderer frees its GL objects while the context is alive.
    std::unique_ptr<SdlWindow> _window;
    World _world;
    Renderer* _renderer = nullptr;
    std::unique_ptr<Session> _session;
    std::optional<InputRecorder> _recorder;
    std::optional<SessionStats> _stats;
    std::optional<HashTrace> _hashTrace;
    // A window's insets, in its own pixels: as given on the command line, or as a phone's system reports them.
    SafeInsets _windowSafeArea;
    // A recording's insets hold for its whole replay, whatever the window or the phone says.
    bool _insetsFromScript = false;
    bool _screenFollowsWindow = false;
    std::optional<long> _steps;
    // One frame's input, kept from step to step: the touches of the bot or of the window reuse its storage.
    FrameInput _input;
    // A window's clock: steps keep to real time.
    std::chrono::steady_clock::time_point _last;
    double _owed = kStep;  // the first step runs at once
    long _frame = 0;
    // Made once: a std::function made for each step from a lambda would allocate.
    const std::function<void()> _drawAfterStep{[this] { drawPicture(); }}, _noPicture;
    int _status = 0;
};

std::optional<int> AppRun::start() {
    const Options& options = _options;
    World& world = _world;
    const GameDefinition& game = _game;
    std::optional<InputScript>& script = _script;
    // A headless run draws only to take its pictures, in a window nobody sees.
    const bool drawing = !options.headless || !options.screenshots.empty();
    if (options.headless && drawing) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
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
    // ... and with its buttons where they were placed: a tap on one lands on it again.
    _insetsFromScript = script && script->safeInsets();
    if (_insetsFromScript) world.input().setSafeInsets(*script->safeInsets());
    if (game.registerTypes) game.registerTypes(world.types());
    if (game.prepareWorld) game.prepareWorld(world);
    // Every template and scene is checked while the window and its GL context come up, the slowest
    // part of a windowed start; nothing touches the world until the check is over. A browser's page
    // has one thread: there the check runs when its answer is asked for.
    const bool checkBeside = drawing && !kSingleThreaded;
    std::future<std::exception_ptr> assetCheck =
        std::async(checkBeside ? std::launch::async : std::launch::deferred, [&world]() -> std::exception_ptr {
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
        _window = SdlWindow::open(game.binaryName, static_cast<int>(size.x), static_cast<int>(size.y), error);
        if (!_window) {
            std::cerr << game.binaryName << ": " << error << " (--headless runs without a window)\n";
            return 1;
        }
        // Its shaders are compiled before it joins the world's systems.
        madeRenderer = std::make_unique<Renderer>(
            world, _window->dialect(), options.countFragments ? FragmentOutput::Count : FragmentOutput::Colour);
        if (!madeRenderer->ready()) return 1;  // the shader's fault is in the log
    }
    const std::exception_ptr assetFault = assetCheck.get();
    // A window's screen has the window's shape at a phone's width, whatever the window's size, so that
    // what happens on it is the same in any window and in a recording's replay.
    _screenFollowsWindow = !options.headless && !(script && script->screen());
    if (_screenFollowsWindow) world.input().setScreenSize(phoneScreenShaped(_window->drawableSize()));
    _windowSafeArea = options.safeArea;
    if (!options.headless) applyWindowInsets();
    _renderer = madeRenderer.get();
    if (madeRenderer) {
        world.addSystem(std::move(madeRenderer));
        if (!options.headless) {
            installDesktopAudio(world);  // without an output the game runs silent
            world.platform().setVibrator(
                [w = _window.get()](const Platform::Vibration& v) { w->rumble(v.milliseconds, v.strength); });
        }
    }
#if defined(__ANDROID__)
    installAndroidServices(world);
#endif
    if (game.makeSession) {
        SessionSettings settings;
        settings.seed = options.seed;
        settings.autoplay = options.autoplay;
        settings.botSkill = static_cast<float>(options.botSkill.value_or(1.0));
        settings.invulnerable = options.invulnerable;
        settings.consentZone = options.consentZone;
        settings.date = options.date;
        settings.daily = options.daily;
        if (script) settings.notes = script->notes();
        _session = game.makeSession(world, settings);
    } else if (options.autoplay || options.invulnerable || !options.consentZone.empty() || !options.date.empty() ||
               options.daily) {
        std::cerr << game.binaryName << ": this game has no bot, benchmark or consent settings\n";
        return 2;
    }
    if (!options.recordFile.empty()) {
        _recorder = InputRecorder::open(options.recordFile, world.input().screenSize(), world.input().safeInsets(),
                                        world.platform().platformName());
        if (!_recorder) {
            std::cerr << game.binaryName << ": cannot write the input record " << options.recordFile << "\n";
            return 2;
        }
    }

    try {
        if (assetFault) std::rethrow_exception(assetFault);
        const BuildDesc& build = world.assets().build();
        if (_renderer)
            _renderer->setRenderScale(options.renderScale
                                          ? static_cast<float>(*options.renderScale)
                                          : defaultRenderScale(build.rendering, _window->drawableSize()));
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

    // --frames and --seconds count steps of 1/60 s in every mode; a window without either runs
    // until it is closed.
    if (options.frames) _steps = *options.frames;
    if (options.seconds) _steps = static_cast<long>(std::ceil(*options.seconds / kStep - 1e-9));
    if (!_steps && script && script->frames()) _steps = *script->frames();
    if (options.headless && !_steps) _steps = 600;
    if (!options.statsFile.empty()) _stats.emplace(world);
    if (!options.hashTraceFile.empty()) {
        _hashTrace = HashTrace::open(options.hashTraceFile, options.hashTraceEvery, uiLayerOf(world));
        if (!_hashTrace) {
            std::cerr << game.binaryName << ": cannot write the hash trace " << options.hashTraceFile << "\n";
            return 2;
        }
    }
    _input.touches.reserve(FrameInput::kRoomForTouches);
    _last = std::chrono::steady_clock::now();
    return std::nullopt;
}

// A window's insets are given in its own pixels, as a person measures them on it (on a phone, as its
// system reports them).
void AppRun::applyWindowInsets() {
    if (_insetsFromScript) return;
    const float k = 1.0f / Letterbox::fit(_world.input().screenSize(), _window->drawableSize()).scale;
    const SafeInsets& i = _windowSafeArea;
    _world.input().setSafeInsets({i.top * k, i.bottom * k, i.left * k, i.right * k});
}

// What the phone's system reported since the last step: new insets, and the audio focus, which another
// app's sound or a call takes away and gives back.
void AppRun::takeDeviceReport() {
    const java::DeviceReport report = java::takeDeviceReport();
    if (report.insets) _windowSafeArea = *report.insets;
    if (AudioSystem* audio = _world.system<AudioSystem>(); audio && report.audioFocus)
        audio->device().setPaused(!*report.audioFocus);
}

bool AppRun::writeRequested(long f) {
    for (const DumpRequest& d : _options.dumps)
        if (d.frame == f && !writeDump(_world, d.file, _options.dumpExact)) {
            log::error("cannot write the dump " + d.file);
            return false;
        }
    bool drawn = false;
    for (const DumpRequest& s : _options.screenshots) {
        if (s.frame != f) continue;
        // The picture of a step shows that step itself, windowed or not.
        if (!drawn) {
            _renderer->setTargetSize(_window->drawableSize());
            _world.draw(1.0f);
            drawn = true;
        }
        if (!writeScreenshot(s.file, _window->drawableSize())) {
            log::error("cannot write the screenshot " + s.file);
            return false;
        }
    }
    return true;
}

// One step of the session, measured whole: the bot's turn, the record, the step (and the picture
// drawn after it, when there is one).
bool AppRun::runStep(long f, const std::function<void()>& afterStep) {
    if (_script) _input = _script->frame(f, _world.platform());
    if (_stats) _stats->beginFrame();
    if (_session) _session->beforeFrame(f, _world, _input);
    if (_stats) _stats->sessionDone();
    if (_recorder) _recorder->frame(f, _input, _world.platform().networkReachable());
    _world.step(kStep, _input);
    if (afterStep) afterStep();
    if (_stats) _stats->endFrame();
    if (_hashTrace) _hashTrace->frame(f, _world);
    if (!writeRequested(f)) return false;
    if (_options.loseContextAfter == f) {
        std::string error;
        if (!_window->recreateContext(error)) {
            log::error(error);
            return false;
        }
        _renderer->rebuild();
    }
    return true;
}

int AppRun::runHeadless() {
    for (long f = 1; f <= *_steps && !_world.quitRequested(); ++f) {
        _input.clear();
        if (!runStep(f, {})) return 1;
    }
    return finish();
}

// Each picture shows the world part of the way from the next-to-last step to the last.
void AppRun::drawPicture() {
    if (_stats) _stats->beginPicture();
    _renderer->setTargetSize(_window->drawableSize());
    _world.draw(static_cast<float>(std::clamp(_owed / kStep, 0.0, 1.0)));
    if (_stats) _stats->endPicture();
}

// Steps keep to real time, drawing goes as fast as the display lets it: a slow picture is followed
// by several steps, a fast one by none.
bool AppRun::windowedFrame() {
    const auto going = [this] { return !_world.quitRequested() && !(_steps && _frame >= *_steps); };
    if (!going()) return false;
    const auto now = std::chrono::steady_clock::now();
    _owed += std::min(std::chrono::duration<double>(now - _last).count(), static_cast<double>(kLongestFrame));
    _last = now;
    const long due = static_cast<long>(_owed / kStep);
    for (long i = 0; i < due && going(); ++i) {
        // Events are read just before the step they belong to: a touch's phases and a key's press
        // reach the game one step each, however the pictures fall.
        _input.clear();
        if (_screenFollowsWindow) _world.input().setScreenSize(phoneScreenShaped(_window->drawableSize()));
        takeDeviceReport();
        applyWindowInsets();
        if (!_window->pollInput(_input, _world.input().screenSize())) return false;
        if (_window->takeContextReset()) _renderer->rebuild();
        _owed -= kStep;
        const bool lastOfPicture = i + 1 == due;
        // A world played faster takes more steps in the same time, each of them the fixed step; the
        // events belong to the first.
        const int steps = _world.stepsPerPicture();
        for (int k = 0; k < steps && going(); ++k) {
            if (k > 0) _input.clear();
            if (!runStep(++_frame, lastOfPicture && k + 1 == steps ? _drawAfterStep : _noPicture)) {
                _status = 1;
                return false;
            }
        }
    }
    if (due == 0) {
        drawPicture();
        if (!_window->vsync() && !kSingleThreaded) {
            // Nothing paces the pictures: wait for the next step instead of drawing the same one again.
            const double wait = kStep - _owed;
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            if (_stats && wait > 0.0) _stats->waitedBeforePresent();
        }
    }
    _window->swap();
    if (_stats) _stats->presented();
    return true;
}

int AppRun::finish() {
    if (_status != 0) return _status;
    if (const std::optional<std::string> unmet = _session ? _session->unmetEnd(_world) : std::nullopt) {
        std::cerr << _game.binaryName << ": " << _options.inputFile << ": " << *unmet << "\n";
        return 3;
    }
    if (_hashTrace && !_hashTrace->finish()) log::error("cannot write the hash trace " + _options.hashTraceFile);
    if (_recorder && !_recorder->finish()) log::error("cannot write the input record " + _options.recordFile);
    if (_stats) {
        std::ofstream out(_options.statsFile, std::ios::binary | std::ios::trunc);
        out << _stats->report(_session ? _session->statistics(_world) : Json::object()).dump(1) << "\n";
        if (!out) log::error("cannot write the statistics " + _options.statsFile);
    }
    if (_world.preferences().dirty()) _world.preferences().save();
    return 0;
}

}  // namespace

int runWorld(const WorldConfig& config, const Options& options, const GameDefinition& game,
             std::optional<InputScript>& script) {
    auto run = std::make_unique<AppRun>(config, options, game, std::move(script));
    if (const std::optional<int> stopped = run->start()) return *stopped;
    if (options.headless) return run->runHeadless();
#if defined(__EMSCRIPTEN__)
    // The browser calls each frame; the page's loop keeps the session after this returns.
    AppRun* session = run.release();
    runInBrowser(session->world(), [session] {
        if (session->windowedFrame()) return true;
        session->finish();
        delete session;
        return false;
    });
    return 0;
#else
    while (run->windowedFrame()) {
    }
    return run->finish();
#endif
}

}  // namespace engine
