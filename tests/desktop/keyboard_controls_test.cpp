/*
 * Checks how held and pressed arrow keys become tilt and touches, by feeding made-up frames of
 * 1/60 second through the keyboard controls. Left and right build up an acceleration over several
 * frames, while up and down play a finger that begins, moves and is cancelled. Pad carries the
 * controls and the touch tracker from frame to frame, so each test depends on the order of its
 * frames.
 */
#include "backend/sdl/keyboard_controls.h"

#include <gtest/gtest.h>

using engine::FrameInput;
using engine::Key;
using engine::KeyboardControls;
using engine::TouchPhase;
using engine::TouchTracker;
using engine::Vec2;

namespace {

constexpr float kStep = 1.0f / 60.0f;
const Vec2 kScreen{540, 960};

FrameInput keys(std::initializer_list<Key> held, std::initializer_list<Key> down = {}) {
    FrameInput f;
    for (Key k : held) f.keysHeld[static_cast<int>(k)] = true;
    // A key going down counts as held in the same frame.
    for (Key k : down) f.keysDown[static_cast<int>(k)] = f.keysHeld[static_cast<int>(k)] = true;
    return f;
}

struct Pad {
    KeyboardControls controls;
    TouchTracker touches;
    FrameInput frame(FrameInput f) {
        // The controls put their finger into the tracker, so its touches are taken only after the
        // update.
        controls.update(f, kStep, kScreen, touches);
        f.touches = touches.takeFrame();
        return f;
    }
};

}  // namespace

TEST(KeyboardControls, HeldArrowsRampTheTiltToHalfAGAndReleaseRampsItBack) {
    Pad p;
    float previous = 0.0f;
    for (int i = 0; i < 11; ++i) {
        const float x = p.frame(keys({Key::Right})).acceleration.x;
        EXPECT_GT(x, previous) << "frame " << i << ": the tilt grows smoothly";
        EXPECT_LE(x, KeyboardControls::kTiltFull);
        previous = x;
    }
    // With the 11 frames above and the one below this makes 22, about 0.37 seconds, by which time
    // the tilt must have reached its full value.
    for (int i = 0; i < 10; ++i) p.frame(keys({Key::Right}));
    EXPECT_FLOAT_EQ(p.frame(keys({Key::Right})).acceleration.x, 0.5f);
    EXPECT_LT(p.frame(keys({})).acceleration.x, 0.5f);
    for (int i = 0; i < 20; ++i) p.frame(keys({}));
    EXPECT_FLOAT_EQ(p.frame(keys({})).acceleration.x, 0.0f);
    for (int i = 0; i < 20; ++i) p.frame(keys({Key::Left}));
    EXPECT_FLOAT_EQ(p.frame(keys({Key::Left})).acceleration.x, -0.5f);
    for (int i = 0; i < 30; ++i) p.frame(keys({Key::Left, Key::Right}));
    EXPECT_FLOAT_EQ(p.frame(keys({Key::Left, Key::Right})).acceleration.x, 0.0f) << "both arrows cancel out";
}

TEST(KeyboardControls, UpAndDownDragAFingerFarEnoughToSwipeThenCancelIt) {
    for (const auto& [key, sign] : {std::pair{Key::Up, 1.0f}, std::pair{Key::Down, -1.0f}}) {
        Pad p;
        auto f = p.frame(keys({}, {key}));
        ASSERT_EQ(f.touches.size(), 1u);
        EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
        EXPECT_EQ(f.touches[0].position, kScreen * 0.5f);
        f = p.frame(keys({key}));
        ASSERT_EQ(f.touches.size(), 1u);
        EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
        // The drag must exceed 50 of the screen's 960 units within a single frame; the sign lets
        // one check serve both directions.
        EXPECT_GT(sign * f.touches[0].deltaPosition.y, 50.0f);
        EXPECT_EQ(f.touches[0].deltaPosition.x, 0.0f);
        f = p.frame(keys({}));
        ASSERT_EQ(f.touches.size(), 1u);
        EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled) << "never a tap on what lies under it";
        EXPECT_TRUE(p.frame(keys({})).touches.empty());
    }
}

TEST(KeyboardControls, ASwipeTakesTheNextFreeFingerAndAPressDuringItIsNotQueued) {
    Pad p;
    p.touches.press(-1, {10, 10});  // the mouse held down
    p.frame(keys({}));
    auto f = p.frame(keys({}, {Key::Up}));
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[1].fingerId, 1);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Began);
    // Down arrives while the Up swipe is still running. Had it been queued, a second finger would
    // show in the last frame.
    p.frame(keys({}, {Key::Down}));
    p.frame(keys({}));
    f = p.frame(keys({}));
    EXPECT_EQ(f.touches.size(), 1u) << "only the mouse is left";
}
