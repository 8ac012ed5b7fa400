/*
 * Tests the logger that game code reaches through `logMessage`: the form and level of its lines,
 * its authored settings, and what happens when it is late or absent. Tests of ordinary output load
 * the game's first scene; the others write a tiny build and scene into a temporary folder, so they
 * control the logger's fields and the order of the objects.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/Logger.h"
#include "register_types.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"

using engine::LogLevel;

namespace {

// Members are built in the order written, so the capture is running before the world exists and
// the scene loads. Otherwise the logger's creation line could be missed.
struct StartupScene {
    engine::LogCapture log;
    testing_support::SceneFixture game{{.seed = 1, .platform = "Headless"}};
    engine::World& world = game.world;
    StartupScene() { world.loadSceneNow(world.assets().build().scenes.front()); }
};

// Logs from its own creation step, to reach the logger before that one has run its own.
class EarlyCaller : public engine::Behaviour {
    ENGINE_BEHAVIOUR(EarlyCaller)
public:
    static void reflect(engine::TypeBuilder&) {}

protected:
    void onCreate() override { logMessage("GameLauncher", "early", logType::debug); }
};

}  // namespace

TEST(Logger, AnnouncesItsCreationAndSurvivesSceneChanges) {
    StartupScene s;
    EXPECT_TRUE(s.log.containsExactly(LogLevel::Info, "TMRO: Logger - Awake()"));
    ASSERT_NE(Logger::Instance(), nullptr);
    EXPECT_TRUE(Logger::Instance()->object().persistent());
}

// `tag` and `message` may be null, which stands for an empty text.
struct LineCase {
    const char* tag;
    const char* message;
    logType type;
    LogLevel level;
    const char* line;
};

TEST(Logger, WritesOneLineAtTheNamedLevel) {
    StartupScene s;
    const LineCase cases[] = {
        {"GameLauncher", "OnInitializationComplete()", logType::debug, LogLevel::Info,
         "TMRO: GameLauncher - OnInitializationComplete()"},
        {"Store", "careful", logType::warning, LogLevel::Warning, "TMRO: Store - careful"},
        {"QbAds", "broken", logType::error, LogLevel::Error, "TMRO: QbAds - broken"},
        {"QbAds", nullptr, logType::debug, LogLevel::Info, "TMRO: QbAds - "},
        {nullptr, "message", logType::debug, LogLevel::Info, "TMRO:  - message"},
    };
    for (const LineCase& c : cases) {
        s.log.clear();
        // A `string_view` must not be built from a null pointer, so null becomes an empty view. A
        // null tag leaves two spaces in the line: "TMRO:  - message".
        Logger::Instance()->LogMessage(c.tag ? c.tag : std::string_view{}, c.message ? c.message : std::string_view{},
                                       c.type);
        ASSERT_EQ(s.log.lines().size(), 1u) << c.line;
        EXPECT_EQ(s.log.lines()[0].level, c.level);
        EXPECT_EQ(s.log.lines()[0].text, c.line);
    }
}

// The value 3 is dropped without a line; it does not fall back to some other level.
TEST(Logger, IgnoresAnUnknownLevel) {
    StartupScene s;
    s.log.clear();
    Logger::Instance()->LogMessage("X", "y", static_cast<logType>(3));
    EXPECT_TRUE(s.log.lines().empty());
}

// The log is not cleared after loading, so the empty result also shows that the creation line was
// held back.
TEST(Logger, SwitchedOffSilencesEvenErrors) {
    testing_support::TempDir assets;
    assets.write("build.json", R"({"scenes": ["Start"]})");
    assets.write("scenes/Start.json",
                 R"({"objects": [{"name": "Log", "components": [{"type": "Logger", "debug": false}]}]})");
    testing_support::TempDir data;
    engine::LogCapture log;
    engine::World world{engine::WorldConfig{assets.path(), data.path(), 1}};
    registerGameTypes(world.types());
    world.loadSceneNow("Start");
    Logger::Instance()->LogMessage("X", "y", logType::error);
    EXPECT_TRUE(log.lines().empty());
}

// The authored tag takes the place of "TMRO" itself, already in the creation line.
TEST(Logger, AuthoredTagPrefixesEveryLine) {
    testing_support::TempDir assets;
    assets.write("build.json", R"({"scenes": ["Start"]})");
    assets.write("scenes/Start.json",
                 R"({"objects": [{"name": "Log", "components": [{"type": "Logger", "TAG": "RUN"}]}]})");
    testing_support::TempDir data;
    engine::LogCapture log;
    engine::World world{engine::WorldConfig{assets.path(), data.path(), 1}};
    registerGameTypes(world.types());
    world.loadSceneNow("Start");
    EXPECT_TRUE(log.containsExactly(LogLevel::Info, "RUN: Logger - Awake()"));
}

// The launcher object stands before the logger in the scene, so its creation step runs first. Its
// line must come out ahead of "Awake()", with the default tag.
TEST(Logger, InstanceIsFoundBeforeTheLoggerRanItsCreationStep) {
    testing_support::TempDir assets;
    assets.write("build.json", R"({"scenes": ["Start"]})");
    assets.write("scenes/Start.json", R"({"objects": [{"name": "Launcher", "components": [{"type": "EarlyCaller"}]},
                                                      {"name": "Log", "components": [{"type": "Logger"}]}]})");
    testing_support::TempDir data;
    engine::LogCapture log;
    engine::World world{engine::WorldConfig{assets.path(), data.path(), 1}};
    registerGameTypes(world.types());
    // The type must be known before the load, since the scene names it.
    world.types().add<EarlyCaller>();
    world.loadSceneNow("Start");
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "TMRO: GameLauncher - early");
    EXPECT_EQ(log.lines()[1].text, "TMRO: Logger - Awake()");
}

// No scene is loaded, so there is no logger to find; `logMessage` must cope with that and drop the
// line, even an error.
TEST(Logger, WithNoLoggerAtAllNothingIsWritten) {
    testing_support::TempDir assets;
    assets.write("build.json", R"({"scenes": ["Empty"]})");
    assets.write("scenes/Empty.json", R"({"objects": []})");
    testing_support::TempDir data;
    engine::World world{engine::WorldConfig{assets.path(), data.path(), 1}};
    engine::LogCapture log;
    EXPECT_EQ(Logger::Instance(), nullptr);
    logMessage("Store", "lost", logType::error);
    EXPECT_TRUE(log.lines().empty());
}
