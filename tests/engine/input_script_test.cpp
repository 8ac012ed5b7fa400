/*
 * Parses small input scripts and checks, frame by frame, the input they produce. Parsing yields
 * either a script or an empty result with an error that names the line. A parsed script is then
 * asked for its frames in rising order and is handed a Platform, into which it writes the network
 * state. Some input lasts until a later line changes it, such as the tilt and the stick, while
 * keys and the loss of focus hold for a single frame.
 */
#include <gtest/gtest.h>

#include "backend/headless/input_script.h"
#include "engine/platform.h"

using engine::InputScript;
using engine::TouchPhase;

// One finger is followed through its whole life, with frame 3 left without a line on purpose.
// Comments and blank lines in the text are skipped.
TEST(InputScript, HeldTouchesReportStationaryBetweenTheirLines) {
    std::string error;
    auto script = InputScript::parse(
        "# a swipe up\n"
        "2 touch 0 began 100 200\n"
        "4 touch 0 moved 100 300\n"
        "5 touch 0 ended 100 320\n"
        "\n"
        "6 accel 0.5 0 -1\n"
        "7 back\n"
        "8 network off\n",
        error);
    ASSERT_TRUE(script) << error;
    engine::Platform platform;
    EXPECT_TRUE(script->frame(1, platform).touches.empty());
    auto f2 = script->frame(2, platform);
    ASSERT_EQ(f2.touches.size(), 1u);
    EXPECT_EQ(f2.touches[0].phase, TouchPhase::Began);
    // No line names frame 3, but the finger that went down in frame 2 has not ended, so it is
    // still reported.
    auto f3 = script->frame(3, platform);
    ASSERT_EQ(f3.touches.size(), 1u);
    EXPECT_EQ(f3.touches[0].phase, TouchPhase::Stationary);
    auto f4 = script->frame(4, platform);
    EXPECT_EQ(f4.touches[0].phase, TouchPhase::Moved);
    // The script gives positions only; the delta comes from the one before: 300 - 200 = 100.
    EXPECT_FLOAT_EQ(f4.touches[0].deltaPosition.y, 100.0f);
    auto f5 = script->frame(5, platform);
    EXPECT_EQ(f5.touches[0].phase, TouchPhase::Ended);
    // An ended touch is reported in its own frame, 5, and is gone in the next.
    auto f6 = script->frame(6, platform);
    EXPECT_TRUE(f6.touches.empty());
    EXPECT_FLOAT_EQ(f6.acceleration.x, 0.5f);
    auto f7 = script->frame(7, platform);
    EXPECT_TRUE(f7.keysDown[static_cast<int>(engine::Key::Back)]);
    EXPECT_FLOAT_EQ(f7.acceleration.x, 0.5f) << "the accelerometer keeps its last reading";
    EXPECT_TRUE(platform.networkReachable());
    // Called for its effect on the platform; the returned input is not needed.
    script->frame(8, platform);
    EXPECT_FALSE(platform.networkReachable());
}

// The messages are compared whole, so their wording and line number are part of what the parser
// promises. In "5 back\n3 back" each line is valid alone; the second fails because 3 comes after
// 5.
TEST(InputScript, MalformedLinesAreRefusedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"x touch", "line 1: expected a frame number"},
        {"0 back", "line 1: frames are counted from 1"},
        {"5 back\n3 back", "line 2: frames must not go backwards"},
        {"1 touch 0 pressed 1 2", "line 1: unknown touch phase 'pressed'"},
        {"1 touch 0 began 1", "line 1: expected: touch ID PHASE X Y"},
        {"1 jump", "line 1: unknown command 'jump'"},
        {"1 network maybe", "line 1: expected: network on|off"},
        {"1 back now", "line 1: unexpected 'now'"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(text, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

TEST(InputScript, BackgroundAndForegroundLinesMarkTheirFramesOnly) {
    std::string error;
    auto script = InputScript::parse("3 background\n6 foreground\n", error);
    ASSERT_TRUE(script) << error;
    engine::Platform platform;
    // Runs through the frames between and after the two lines as well: 4 and 5 lie in the
    // background yet carry no flag, since the flags mark the change and not the state.
    for (long f = 1; f <= 7; ++f) {
        const engine::FrameInput in = script->frame(f, platform);
        EXPECT_EQ(in.enteredBackground, f == 3) << f;
        EXPECT_EQ(in.focusLost, f == 3) << "going to the background loses the focus too; frame " << f;
        EXPECT_EQ(in.enteredForeground, f == 6) << f;
    }
    // The same error string is used again; the failed parse has to fill it.
    EXPECT_FALSE(InputScript::parse("1 background now", error));
    EXPECT_EQ(error, "line 1: unexpected 'now'");
}

// Header lines carry no frame number and come before the first event. The two key lines share
// frame 3 and must both count.
TEST(InputScript, TheHeaderKeysTheStickAndTheLossOfFocus) {
    std::string error;
    auto script = InputScript::parse(
        "# recorded\n"
        "screen 1080 2400\n"
        "safe-area 96 48.5 0 12\n"
        "platform LinuxPlayer\n"
        "3 key confirm\n"
        "3 key left\n"
        "4 stick 0.5 -2\n"
        "6 focus lost\n",
        error);
    ASSERT_TRUE(script) << error;
    // Stops here if there is no screen, because the next line dereferences the optional.
    ASSERT_TRUE(script->screen());
    EXPECT_EQ(*script->screen(), engine::Vec2(1080, 2400));
    EXPECT_EQ(script->safeInsets(), (engine::SafeInsets{96.0f, 48.5f, 0.0f, 12.0f}));
    EXPECT_EQ(script->platformName(), "LinuxPlayer");
    engine::Platform platform;
    // Frames 1 and 2 have no lines of their own; they are stepped through so that frame 3 is
    // reached in order.
    script->frame(1, platform);
    script->frame(2, platform);
    const auto f3 = script->frame(3, platform);
    EXPECT_TRUE(f3.keysHeld[static_cast<int>(engine::Key::Confirm)]);
    EXPECT_TRUE(f3.keysHeld[static_cast<int>(engine::Key::Left)]);
    EXPECT_FALSE(f3.keysHeld[static_cast<int>(engine::Key::Pause)]);
    const auto f4 = script->frame(4, platform);
    EXPECT_FALSE(f4.keysHeld[static_cast<int>(engine::Key::Confirm)]) << "a key line holds for its frame only";
    // Each axis is limited by itself: (0.5, -2) becomes (0.5, -1), with x unchanged rather than
    // the whole vector scaled down.
    EXPECT_EQ(f4.stick, engine::Vec2(0.5f, -1.0f)) << "the stick is held within its travel";
    const auto f5 = script->frame(5, platform);
    EXPECT_EQ(f5.stick, engine::Vec2(0.5f, -1.0f)) << "and stays until the next stick line";
    EXPECT_FALSE(f5.focusLost);
    EXPECT_TRUE(script->frame(6, platform).focusLost);
}

// Covers both ends of the ranges: a screen side of 0 is refused while an inset of 0 is allowed,
// and 16385 is one past the limit. A header line with good values is still refused once an event
// has come before it.
TEST(InputScript, MalformedNewLinesAreRefusedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 key jump", "line 1: expected: key left|right|up|down|space|confirm|cancel|pause"},
        {"1 stick 1", "line 1: expected: stick X Y"},
        {"1 focus found", "line 1: expected: focus lost"},
        {"screen 0 1920", "line 1: expected: screen WIDTH HEIGHT (pixels, 1..16384)"},
        {"screen 1080", "line 1: expected: screen WIDTH HEIGHT (pixels, 1..16384)"},
        {"screen 1080 1920 7", "line 1: unexpected '7'"},
        {"safe-area 96 48 0", "line 1: expected: safe-area TOP BOTTOM LEFT RIGHT (pixels, 0..16384)"},
        {"safe-area 96 -1 0 0", "line 1: expected: safe-area TOP BOTTOM LEFT RIGHT (pixels, 0..16384)"},
        {"safe-area nan 0 0 0", "line 1: expected: safe-area TOP BOTTOM LEFT RIGHT (pixels, 0..16384)"},
        {"safe-area 0 0 0 16385", "line 1: expected: safe-area TOP BOTTOM LEFT RIGHT (pixels, 0..16384)"},
        {"1 back\nsafe-area 0 0 0 0", "line 2: 'safe-area' belongs in the header, before the first event"},
        {"platform", "line 1: expected: platform NAME"},
        {"1 back\nscreen 1080 1920", "line 2: 'screen' belongs in the header, before the first event"},
        {"hello", "line 1: expected a frame number"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(text, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}
