// A recording played into a world takes the device's place: each step sees the recorded input, not
// what it was given, until the playback stops.
#include <gtest/gtest.h>

#include "engine/input_playback.h"
#include "support/engine_world.h"

using testing_support::EngineWorld;

namespace {

// Only x varies between frames. The values used here are exact binary fractions, so each one
// identifies its frame without rounding.
engine::FrameInput tiltedBy(float x) {
    engine::FrameInput f;
    f.acceleration = {x, 0.0f, -1.0f};
    return f;
}

float tiltSeen(engine::World& world) {
    const engine::Input& input = world.input();
    return input.frame().acceleration.x;
}

}  // namespace

TEST(WorldInputPlayback, EachStepSeesTheRecordedInputInsteadOfTheDevicesUntilStopped) {
    EngineWorld made;
    made->startInputRecording();
    // Three different values, so a skipped, repeated or swapped frame would show in the comparison
    // below.
    for (const float x : {0.25f, -0.5f, 0.75f}) made->step(1.0f / 60.0f, tiltedBy(x));
    std::string error;
    std::unique_ptr<engine::InputPlayback> playback = engine::InputPlayback::parse(made->takeInputRecording(), error);
    ASSERT_TRUE(playback) << error;

    EngineWorld watched;
    // A second, fresh world takes ownership of the playback, so nothing can leak over from the
    // world that recorded it.
    watched->startInputPlayback(std::move(playback));
    const engine::FrameInput player = tiltedBy(-0.125f);
    const std::vector<float> expected = {0.25f, -0.5f, 0.75f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        watched->step(1.0f / 60.0f, player);
        EXPECT_FLOAT_EQ(tiltSeen(watched.world()), expected[i]) << "step " << i + 1;
        // Counts frames already played: after the step with i = 0 it is 1.
        EXPECT_EQ(watched->playedFrames(), static_cast<long>(i + 1));
        EXPECT_FLOAT_EQ(watched->givenInput().acceleration.x, -0.125f) << "the device's, beside the playback";
    }
    // All three recorded frames are used up by now, yet the playback still counts as on.
    EXPECT_TRUE(watched->playingInput());

    watched->stopInputPlayback();
    EXPECT_FALSE(watched->playingInput());
    // Stopping also resets the count, from 3 back to 0.
    EXPECT_EQ(watched->playedFrames(), 0);
    watched->step(1.0f / 60.0f, player);
    EXPECT_FLOAT_EQ(tiltSeen(watched.world()), -0.125f) << "the device's input again";
}
