/*
 * Checks how presses, moves and releases, fed in between frames under a pointer number, come out
 * of takeFrame as touches. State carries over from one frame to the next, so the calls in a test
 * build on each other: an ended pointer is listed until a frame has shown its end, and a delta is
 * measured from the position last shown. Finger ids are separate from pointer numbers and start at
 * 0.
 */
#include "backend/sdl/touch_tracker.h"

#include <gtest/gtest.h>

using engine::Touch;
using engine::TouchPhase;
using engine::TouchTracker;
using engine::Vec2;

TEST(TouchTracker, APressMoveAndReleaseGiveBeganMovedStationaryEnded) {
    TouchTracker t;
    t.press(7, {100, 200});
    auto f = t.takeFrame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].fingerId, 0);
    EXPECT_EQ(f[0].position, Vec2(100, 200));

    t.move(7, {100, 260});
    f = t.takeFrame();
    EXPECT_EQ(f[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f[0].deltaPosition, Vec2(0, 60));

    f = t.takeFrame();
    EXPECT_EQ(f[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f[0].deltaPosition, Vec2(0, 0));

    // The release brings its own position, so the last delta is 270 - 260 = 10.
    t.release(7, {100, 270});
    f = t.takeFrame();
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[0].deltaPosition, Vec2(0, 10));
    EXPECT_TRUE(t.takeFrame().empty());
}

TEST(TouchTracker, AClickWithinOneFrameShowsItsBeganThenEndsAFrameLater) {
    TouchTracker t;
    t.press(1, {10, 10});
    t.move(1, {10, 40});
    // The end is held back for the second frame, whose delta covers the whole drag: 50 - 10 = 40.
    // The move to 40 is not shown on its own.
    t.release(1, {10, 50});
    auto f = t.takeFrame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].position, Vec2(10, 10)) << "Began is where the pointer went down";
    f = t.takeFrame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[0].position, Vec2(10, 50));
    EXPECT_EQ(f[0].deltaPosition, Vec2(0, 40));
}

TEST(TouchTracker, FingersTakeTheLowestFreeIdAndAreListedByIt) {
    TouchTracker t;
    t.press(-1, {0, 0});   // the mouse
    t.press(900, {5, 5});  // a touch-screen finger
    auto f = t.takeFrame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].fingerId, 0);
    EXPECT_EQ(f[1].fingerId, 1);
    t.release(-1, {0, 0});
    // This frame hands out the mouse's end, after which id 0 can go to pointer 901.
    t.takeFrame();
    t.press(901, {9, 9});
    f = t.takeFrame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].fingerId, 0) << "the id the mouse let go of is free again";
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[1].fingerId, 1);
}

TEST(TouchTracker, StrayEventsAreIgnoredAndCancelEndsEveryPointerAsCanceled) {
    TouchTracker t;
    t.move(3, {1, 1});
    t.release(3, {1, 1});
    EXPECT_TRUE(t.takeFrame().empty()) << "moves and releases of a pointer never pressed";
    t.press(3, {1, 1});
    // Opening another touch here would make the count below 3.
    t.press(3, {50, 50});
    t.press(4, {2, 2});
    auto f = t.takeFrame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].position, Vec2(1, 1)) << "a second press of a pointer down is dropped";
    // Both pointers are handed out once more, so a reader of the frames sees how each touch
    // finished.
    t.cancelAll();
    t.move(3, {9, 9});
    f = t.takeFrame();
    ASSERT_EQ(f.size(), 2u);
    for (const Touch& touch : f) EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    EXPECT_EQ(f[0].position, Vec2(1, 1)) << "a canceled pointer no longer moves";
    EXPECT_FALSE(t.isDown(3));
}
