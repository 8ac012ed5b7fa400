// The safe area: the screen less the insets the system keeps; bad insets count as none, and insets
// that would leave nothing are shrunk so that a pixel stays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input.h"

TEST(SafeArea, IsTheScreenLessTheInsets) {
    struct Case {
        engine::SafeInsets insets;
        engine::Vec4 area;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{}, {0, 0, 1080, 1920}},
        {{100, 60, 0, 0}, {0, 60, 1080, 1760}},
        {{0, 0, 30, 50}, {30, 0, 1000, 1920}},
        {{-5, nan, INFINITY, 20}, {0, 0, 1060, 1920}},  // bad values count as none
        {{1919, 1919, 0, 0}, {0, 959.5f, 1080, 1}},     // shrunk evenly, a pixel stays
    };
    for (const Case& c : cases) {
        engine::Input input;
        input.setScreenSize({1080, 1920});
        input.setSafeInsets(c.insets);
        EXPECT_EQ(input.safeArea(), c.area) << c.insets.top << "," << c.insets.bottom;
    }
}
