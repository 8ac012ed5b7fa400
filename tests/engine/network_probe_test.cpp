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

TEST(NetworkReachability, TheSystemProbeAnswersWithoutFailing) {
    engine::Platform platform;
    platform.setNetworkReachable(false);
    platform.useSystemNetworkProbe();
    // Whether this machine has a network is not ours to assert; the probe only has to answer.
    (void)platform.networkReachable();
    SUCCEED();
}

}  // namespace
