// Keys and a gamepad standing in for a phone's body, inside the engine's input: tilt that ramps in
// and out and stays below the steering buttons' path, swipes from the jump and duck keys.
#include "input/desktop_controls.h"

#include <gtest/gtest.h>

using engine::DesktopControls;
using engine::DesktopControlSettings;
using engine::FrameInput;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr float kStep = 1.0f / 60.0f;
// A portrait screen; swipes are expected to begin at its centre, (540, 960).
const Vec2 kScreen{1080, 1920};

// Held and newly pressed keys are set separately, so a test can send a held key without a press,
// or a press already released within its frame.
FrameInput keys(std::initializer_list<Key> held, std::initializer_list<Key> down = {}) {
    FrameInput f;
    for (Key k : held) f.keysHeld[static_cast<int>(k)] = true;
    for (Key k : down) f.keysDown[static_cast<int>(k)] = true;
    return f;
}

FrameInput stick(float x) {
    FrameInput f;
    f.stick = {x, 0.0f};
    return f;
}

// Keeps one set of controls across frames, since the ramp and the swipe depend on earlier ones.
// The input is taken by value and altered by apply, so the caller's copy is untouched.
struct Pad {
    DesktopControls controls;
    FrameInput frame(FrameInput f) {
        controls.apply(f, kStep, kScreen);
        return f;
    }
};

}  // namespace

TEST(DesktopControls, HeldArrowsRampTheTiltInAndOutAndStayBelowTheButtonsPath) {
    Pad p;
    const float full = DesktopControlSettings{}.tiltFull;
    ASSERT_LT(full, 0.5f) << "half a g is where the HUD's tilt becomes a held button";
    float previous = 0.0f;
    // Strict growth over eleven frames means the ramp must not reach its limit before the
    // eleventh.
    for (int i = 0; i < 11; ++i) {
        const float x = p.frame(keys({Key::Right})).acceleration.x;
        EXPECT_GT(x, previous) << "frame " << i << ": the tilt grows smoothly";
        EXPECT_LE(x, full);
        previous = x;
    }
    // With these and the next frame the key has been held for 22 frames, about 0.37 s, by which
    // time the tilt must be full.
    for (int i = 0; i < 10; ++i) p.frame(keys({Key::Right}));
    EXPECT_FLOAT_EQ(p.frame(keys({Key::Right})).acceleration.x, full);
    EXPECT_LT(p.frame(keys({})).acceleration.x, full);
    // Counting the frames on either side, 22 frames without a key bring the tilt back to rest.
    for (int i = 0; i < 20; ++i) p.frame(keys({}));
    EXPECT_FLOAT_EQ(p.frame(keys({})).acceleration.x, 0.0f);
    for (int i = 0; i < 20; ++i) p.frame(keys({Key::Left}));
    EXPECT_FLOAT_EQ(p.frame(keys({Key::Left})).acceleration.x, -full);
    // Starts from full left, so the tilt must actually return to zero, not merely stop growing.
    for (int i = 0; i < 30; ++i) p.frame(keys({Key::Left, Key::Right}));
    EXPECT_FLOAT_EQ(p.frame(keys({Key::Left, Key::Right})).acceleration.x, 0.0f) << "both arrows cancel out";
}

TEST(DesktopControls, TheStickTiltsOverTheSameRangePastItsDeadZone) {
    const DesktopControlSettings s;
    // Past the dead zone the remaining travel is rescaled to the whole tilt. With a dead zone of
    // 0.2, for example, a stick at 0.6 is halfway and gives half the tilt. A reading beyond 1 is
    // clamped.
    const struct {
        float stick;
        float tilt;
    } cases[] = {
        {0.0f, 0.0f},       {s.stickDeadZone, 0.0f}, {-0.1f, 0.0f},
        {1.0f, s.tiltFull}, {-1.0f, -s.tiltFull},    {(1.0f + s.stickDeadZone) / 2.0f, s.tiltFull / 2.0f},
        {3.0f, s.tiltFull},
    };
    for (const auto& c : cases) {
        // Fresh controls for each case, so no tilt carries over; sixty frames let the ramp settle
        // before the value is read.
        Pad p;
        for (int i = 0; i < 60; ++i) p.frame(stick(c.stick));
        EXPECT_NEAR(p.frame(stick(c.stick)).acceleration.x, c.tilt, 1e-5f) << "stick " << c.stick;
    }
    Pad p;
    EXPECT_LT(p.frame(stick(1.0f)).acceleration.x, s.tiltFull) << "the stick ramps as the arrows do";
}

TEST(DesktopControls, TheTiltAddsToWhatTheAccelerometerReads) {
    Pad p;
    // With no key held the added part is zero, so the sensor's 0.3 must come out unchanged instead
    // of being overwritten.
    FrameInput f = keys({});
    f.acceleration = {0.3f, 0.0f, -1.0f};
    EXPECT_FLOAT_EQ(p.frame(f).acceleration.x, 0.3f) << "a phone's own tilt passes through";
}

TEST(DesktopControls, JumpAndDuckKeysDragAFingerFarEnoughToSwipeThenCancelIt) {
    // Sign +1 stands for an upward drag, where y grows, and -1 for a downward one.
    for (const auto& [key, sign] : {std::pair{Key::Up, 1.0f}, std::pair{Key::Confirm, 1.0f},
                                    std::pair{Key::Down, -1.0f}, std::pair{Key::Cancel, -1.0f}}) {
        Pad p;
        auto f = p.frame(keys({key}));
        ASSERT_EQ(f.touches.size(), 1u);
        EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
        EXPECT_EQ(f.touches[0].position, kScreen * 0.5f);
        // The swipe spans three frames: the finger lands, moves, and is cancelled. The key stays
        // held throughout, so it is the press and not the holding that starts it.
        f = p.frame(keys({key}));
        ASSERT_EQ(f.touches.size(), 1u);
        EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
        EXPECT_GT(sign * f.touches[0].deltaPosition.y, 50.0f);
        EXPECT_EQ(f.touches[0].deltaPosition.x, 0.0f);
        f = p.frame(keys({key}));
        ASSERT_EQ(f.touches.size(), 1u);
        EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled) << "never a tap on what lies under it";
        EXPECT_TRUE(p.frame(keys({key})).touches.empty()) << "a key held on swipes once";
    }
}

TEST(DesktopControls, APressIsTheFirstFrameAKeyIsHeldAndAQuickTapCountsAsHeld) {
    Pad p;
    // Only the press is given; the controls themselves must mark the key as held.
    auto f = p.frame(keys({}, {Key::Confirm}));
    EXPECT_TRUE(f.keysDown[static_cast<int>(Key::Confirm)]);
    EXPECT_TRUE(f.keysHeld[static_cast<int>(Key::Confirm)]) << "pressed and let go within the frame";
    f = p.frame(keys({Key::Confirm}));
    EXPECT_FALSE(f.keysDown[static_cast<int>(Key::Confirm)]) << "still held: no second press";
    // A frame without the key is what makes the next hold count as a new press, even though the
    // input then reports only held.
    p.frame(keys({}));
    EXPECT_TRUE(p.frame(keys({Key::Confirm})).keysDown[static_cast<int>(Key::Confirm)]) << "pressed again";
}

TEST(DesktopControls, ASwipeTakesTheNextFreeFingerAndAPressDuringItIsNotQueued) {
    Pad p;
    FrameInput mouse = keys({}, {Key::Up});
    // Finger 0 is already in use, so the swipe has to take 1.
    mouse.touches.push_back({0, TouchPhase::Stationary, {10, 10}, {0, 0}});
    auto f = p.frame(mouse);
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[1].fingerId, 1);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Began);
    // Down arrives in the swipe's second frame. The next frame ends the swipe, so a queued press
    // would show up as a new touch in the fourth.
    p.frame(keys({}, {Key::Down}));
    p.frame(keys({}));
    EXPECT_TRUE(p.frame(keys({})).touches.empty()) << "the press during the swipe made none of its own";
}

TEST(DesktopControls, BadAuthoredSettingsKeepTheirDefaults) {
    const DesktopControlSettings defaults;
    // Reads settings straight from JSON text; a value that is refused or of the wrong type leaves
    // that field at its default.
    const auto read = [](const char* text) { return engine::readDesktopControlSettings(engine::Json::parse(text)); };
    EXPECT_FLOAT_EQ(read(R"({"tiltFull": 0.3})").tiltFull, 0.3f);
    EXPECT_FLOAT_EQ(read(R"({"tiltFull": 0.5})").tiltFull, defaults.tiltFull) << "the buttons' path is refused";
    EXPECT_FLOAT_EQ(read(R"({"tiltFull": "lots"})").tiltFull, defaults.tiltFull);
    EXPECT_FLOAT_EQ(read(R"({"tiltRampSeconds": -1})").tiltRampSeconds, defaults.tiltRampSeconds);
    // A dead zone of 1 would leave no stick travel to spread the tilt over.
    EXPECT_FLOAT_EQ(read(R"({"stickDeadZone": 1})").stickDeadZone, defaults.stickDeadZone);
    // Even a document that is not an object yields usable defaults.
    EXPECT_FLOAT_EQ(read(R"([1, 2])").tiltFull, defaults.tiltFull);
}
