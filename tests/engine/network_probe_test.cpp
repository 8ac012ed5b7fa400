/*
 * Reachability starts out true and follows the value set by hand until a probe is installed; after
 * that each query calls the probe afresh.
 */
#include <gtest/gtest.h>

#include "engine/platform.h"

namespace {

TEST(NetworkReachability, HeadlessAnswerIsSettableAndAProbeOverridesIt) {
    engine::Platform platform;
    EXPECT_TRUE(platform.networkReachable());
    platform.setNetworkReachable(false);
    EXPECT_FALSE(platform.networkReachable());
    bool up = true;
    platform.setNetworkProbe([&] { return up; });
    EXPECT_TRUE(platform.networkReachable());
    up = false;
    EXPECT_FALSE(platform.networkReachable());
}

}  // namespace
