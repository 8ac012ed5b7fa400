// What a session records reads back as the same input: the header, touches, tilt, the stick, keys,
// the back key, the loss of focus and the network.
#include "app/input_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backend/headless/input_script.h"
#include "engine/platform.h"
#include "support/temp_dir.h"

namespace {

// Copies the whole stream buffer at once, line ends included. A file that cannot be opened gives
// an empty string.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Depends on n alone, so the test can build the same frame twice: once to record it and once to
// compare it. The finger is down from frame 1 and lifts in 3, Right is held in 2 to 4, the tilt
// starts at 3 and the stick at 4.
engine::FrameInput frameWith(int n) {
    engine::FrameInput f;
    if (n == 1) f.touches.push_back({0, engine::TouchPhase::Began, {540.25f, 300.0f}, {0, 0}});
    if (n == 2) f.touches.push_back({0, engine::TouchPhase::Stationary, {540.25f, 300.0f}, {0, 0}});
    // The delta is the way from the last position: 541 - 540.25 = 0.75 and 420.5 - 300 = 120.5.
    // The fractions show whether the text form keeps them.
    if (n == 3) f.touches.push_back({0, engine::TouchPhase::Ended, {541.0f, 420.5f}, {0.75f, 120.5f}});
    if (n >= 2 && n <= 4) f.keysHeld[static_cast<int>(engine::Key::Right)] = true;
    if (n == 5) f.keysDown[static_cast<int>(engine::Key::Confirm)] = true;  // pressed and let go in the frame
    if (n == 5) f.keysDown[static_cast<int>(engine::Key::Back)] = true;
    if (n >= 4) f.stick = {0.1f, -0.7f};
    if (n >= 3) f.acceleration = {0.3f, 0.0f, -1.0f};
    f.focusLost = n == 6;
    return f;
}

}  // namespace

// A screen with nothing kept clear writes no insets: its recording reads as those made before they were.
TEST(InputRecorder, AScreenWithoutInsetsWritesNone) {
    engine::InputRecorder recorder = engine::InputRecorder::inMemory({1080, 1920}, {}, "LinuxPlayer");
    EXPECT_EQ(recorder.text().find("safe-area"), std::string::npos);
    std::string error;
    const auto script = engine::InputScript::parse(recorder.text(), error);
    ASSERT_TRUE(script) << error;
    // Absent insets read back as no value, which differs from four insets of zero.
    EXPECT_EQ(script->safeInsets(), std::nullopt);
}

TEST(InputRecorder, ARecordingReadsBackAsTheInputThatWasRecorded) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "record.txt";
    {
        // The inner scope destroys the recorder before the file is read back, and finish() must
        // have reported success by then.
        auto recorder = engine::InputRecorder::open(file.string(), {1080, 1920}, {96, 48, 0, 12.5f}, "LinuxPlayer");
        ASSERT_TRUE(recorder);
        // The last argument is the network state: reachable in frames 1 to 5, gone in 6 and 7.
        for (int n = 1; n <= 7; ++n) recorder->frame(n, frameWith(n), n < 6);
        ASSERT_TRUE(recorder->finish());
    }
    std::string error;
    auto script = engine::InputScript::parse(readAll(file), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->screen(), engine::Vec2(1080, 1920));
    EXPECT_EQ(script->safeInsets(), (engine::SafeInsets{96, 48, 0, 12.5f})) << "its buttons were placed clear of them";
    EXPECT_EQ(script->platformName(), "LinuxPlayer");
    engine::Platform platform;
    // Frames are asked for in rising order with one Platform throughout, because the tilt, the
    // stick and the network state carry over from earlier frames.
    for (int n = 1; n <= 7; ++n) {
        const engine::FrameInput want = frameWith(n), got = script->frame(n, platform);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(got.touches.size(), want.touches.size()) << "frame " << n;
        for (std::size_t i = 0; i < got.touches.size(); ++i) {
            EXPECT_EQ(got.touches[i].phase, want.touches[i].phase) << "frame " << n;
            EXPECT_EQ(got.touches[i].position, want.touches[i].position) << "frame " << n;
        }
        EXPECT_EQ(got.acceleration, want.acceleration) << "frame " << n;
        EXPECT_EQ(got.stick, want.stick) << "frame " << n;
        for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
            // Back is compared through keysDown after this loop, not as a held key.
            if (k == static_cast<int>(engine::Key::Back)) continue;
            // A key pressed and let go within one frame reads back as held for that frame: Confirm
            // in frame 5 has keysHeld false and keysDown true, so true is expected.
            EXPECT_EQ(got.keysHeld[k], want.keysHeld[k] || want.keysDown[k]) << "frame " << n << " key " << k;
        }
        EXPECT_EQ(got.keysDown[static_cast<int>(engine::Key::Back)],
                  want.keysDown[static_cast<int>(engine::Key::Back)]);
        EXPECT_EQ(got.focusLost, want.focusLost) << "frame " << n;
        // Read only after frame(n), which is what brings the platform to the network state of that
        // frame.
        EXPECT_EQ(platform.networkReachable(), n < 6) << "frame " << n;
    }
}
