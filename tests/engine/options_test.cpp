/*
 * Runs command lines through the option parser and checks the values that come out or the refusal.
 * The parser returns an empty optional and fills the error text when it refuses. Refusals cover
 * values that cannot be read, values out of range, and switches that do not go together. Several
 * settings are optionals themselves, so a test can tell a switch that was not given from one given
 * a value.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds argv with a program name in front, as main would receive it. The pointers lead into the
// strings of args, so the insertion has to come before they are taken, since it may move the
// strings. args is a copy owned by this call and outlives the parsing.
std::optional<engine::Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "tarmiro");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

TEST(Options, ReadsTheHeadlessCommandLine) {
    std::string error;
    auto o = parse({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/d", "--scene", "SceneIngame",
                    "--input", "in.txt", "--dump", "60=a.json", "--dump", "120=b.json"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 120);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->scene, "SceneIngame");
    // --dump may be repeated; each FRAME=FILE adds an entry, in the order given.
    ASSERT_EQ(o->dumps.size(), 2u);
    EXPECT_EQ(o->dumps[1].frame, 120);
    EXPECT_EQ(o->dumps[1].file, "b.json");
}

TEST(Options, RefusesWhatItDoesNotUnderstand) {
    // Besides unreadable text, these hold near misses: 86400.001 seconds and 5184001 frames are
    // just over the longest session, and the row of twenty nines does not fit in 64 bits. --frames
    // and --seconds are each fine alone but both set the length, so together they are refused.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--seed", "-3"},
        {"--dump", "60"},
        {"--dump", "0=x"},
        {"--dump", "5="},
        {"--wat"},
        {"--seconds", "nan"},
        {"--frames", "1", "--seconds", "2"},
        {"--seconds", "1e300"},
        {"--seconds", "86400.001"},
        {"--frames", "5184001"},
        {"--frames", "99999999999999999999"},
    };
    for (const auto& args : bad) {
        // A new string for each case, so a text left by an earlier one cannot pass for this one's
        // error.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// The limit itself is allowed, in either unit: 86400 seconds at 60 frames a second are 5184000
// frames.
TEST(Options, TheLongestSessionIsADay) {
    std::string error;
    EXPECT_EQ(*parse({"--seconds", "86400"}, error)->seconds, 86400.0);
    EXPECT_EQ(*parse({"--frames", "5184000"}, error)->frames, 5184000);
}

TEST(Options, ReadsTheSessionSwitches) {
    std::string error;
    auto o = parse(
        {"--headless", "--autoplay", "--bot-skill", "0.25", "--invulnerable", "--stats", "s.json", "--record", "r.txt"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->autoplay);
    EXPECT_DOUBLE_EQ(*o->botSkill, 0.25);
    EXPECT_TRUE(o->invulnerable);
    EXPECT_EQ(o->statsFile, "s.json");
    EXPECT_EQ(o->recordFile, "r.txt");
}

TEST(Options, ReadsTheHashTraceAndExactDumps) {
    std::string error;
    auto every =
        parse({"--hash-trace", "t.txt", "--hash-trace-every", "60", "--dump", "5=d.json", "--dump-exact"}, error);
    ASSERT_TRUE(every) << error;
    EXPECT_EQ(every->hashTraceFile, "t.txt");
    EXPECT_EQ(every->hashTraceEvery, 60);
    EXPECT_TRUE(every->dumpExact);
    auto each = parse({"--hash-trace", "t.txt"}, error);
    ASSERT_TRUE(each) << error;
    // Naming the trace file is enough; the interval then defaults to 1.
    EXPECT_EQ(each->hashTraceEvery, 1) << "a hash every frame unless told otherwise";
    EXPECT_FALSE(each->dumpExact);
}

// --bot-skill needs --autoplay and a value from 0 to 1, and --hash-trace-every needs --hash-trace
// and at least 1. The input and the recording may not be the same file.
TEST(Options, RefusesSessionSwitchesThatDoNotFit) {
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay", "--bot-skill", "1.5"},
        {"--autoplay", "--bot-skill", "-0.1"},
        {"--bot-skill", "0.5"},
        {"--input", "a.txt", "--record", "a.txt"},
        {"--stats"},
        {"--hash-trace"},
        {"--hash-trace-every", "10"},
        {"--hash-trace", "t", "--hash-trace-every", "0"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

// The names are matched with their case, so "GDPR" is refused where "gdpr" is accepted.
TEST(Options, TheConsentZoneIsOneOfThreeRegions) {
    for (const char* zone : {"gdpr", "ccpa", "none"}) {
        std::string error;
        auto o = parse({"--consent-zone", zone}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->consentZone, zone);
    }
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--consent-zone", "GDPR"}, std::vector<std::string>{"--consent-zone"}}) {
        std::string error;
        EXPECT_FALSE(parse(bad, error));
        // The message must name the switch, both for a wrong value and for a missing one.
        EXPECT_NE(error.find("--consent-zone"), std::string::npos) << error;
    }
}

TEST(Options, ReadsTheScreenShapeAndTheSafeArea) {
    std::string error;
    auto headless = parse({"--headless", "--screen", "1080x2400", "--safe-area", "100,60,0,12.5"}, error);
    ASSERT_TRUE(headless) << error;
    EXPECT_EQ(*headless->screen, engine::Vec2(1080, 2400));
    // The four numbers fill the insets in the order they are written, and fractions are kept.
    EXPECT_EQ(headless->safeArea, (engine::SafeInsets{100, 60, 0, 12.5f}));
    auto windowed = parse({"--window", "600x1300"}, error);
    ASSERT_TRUE(windowed) << error;
    EXPECT_EQ(*windowed->window, engine::Vec2(600, 1300));
    EXPECT_EQ(windowed->safeArea, engine::SafeInsets{});
}

// --screen goes with --headless and --window without it; each is refused the other way round. An
// empty part, as in "1,,3,4", is an error and does not count as zero.
TEST(Options, RefusesScreenShapesAndInsetsThatDoNotFit) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--screen", "1080"},
        {"--headless", "--screen", "1080x"},
        {"--headless", "--screen", "0x1920"},
        {"--headless", "--screen", "1080x99999"},
        {"--headless", "--screen", "-5x100"},
        {"--screen", "1080x1920"},  // a window takes --window
        {"--headless", "--window", "540x960"},
        {"--safe-area", "1,2,3"},
        {"--safe-area", "1,2,3,4,5"},
        {"--safe-area", "-1,0,0,0"},
        {"--safe-area", "1,,3,4"},
        {"--safe-area", "nan,0,0,0"},
        {"--safe-area", "0,0,0,1e9"},
        {"--safe-area"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, TheRenderScaleIsAShareOfTheScreenFromAQuarterToAll) {
    std::string error;
    // Left empty when not given, so later code can still tell that no scale was chosen.
    EXPECT_FALSE(parse({}, error)->renderScale) << "by the screen's class unless given";
    EXPECT_DOUBLE_EQ(*parse({"--render-scale", "0.25"}, error)->renderScale, 0.25);
    EXPECT_DOUBLE_EQ(*parse({"--render-scale", "1"}, error)->renderScale, 1.0);
    EXPECT_TRUE(parse({"--count-fragments"}, error)->countFragments);
    // Two values just outside the range, whose ends 0.25 and 1 are accepted above, then one that
    // is not a number and one that is a word.
    for (const char* bad : {"0.2", "1.01", "nan", "half"}) {
        EXPECT_FALSE(parse({"--render-scale", bad}, error)) << bad;
        EXPECT_NE(error.find("--render-scale"), std::string::npos) << error;
    }
}
