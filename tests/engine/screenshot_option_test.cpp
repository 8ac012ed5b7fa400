/*
 * Runs short command lines through the option parser to check --screenshot and its frame=file
 * values. A refusal is an empty result together with a message that names the option.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

std::optional<engine::Options> parse(std::vector<const char*> args, std::string& error) {
    // Index 0 of argv is the program name by convention, so one is put in front. The vector is a
    // copy, and the caller's list stays as it was.
    args.insert(args.begin(), "tarmiro");
    return engine::parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), error);
}

TEST(ScreenshotOptionTest, TakesFrameEqualsFileAndRepeats) {
    std::string error;
    const auto o = parse({"--screenshot", "5=/tmp/a.png", "--screenshot", "60=b.png"}, error);
    ASSERT_TRUE(o) << error;
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].frame, 5);
    EXPECT_EQ(o->screenshots[0].file, "/tmp/a.png");
    EXPECT_EQ(o->screenshots[1].frame, 60);
}

TEST(ScreenshotOptionTest, RefusesMalformedValues) {
    // In turn: a frame below 1, no equals sign, and no file name.
    for (std::vector<const char*> args :
         {std::vector<const char*>{"--screenshot", "0=a.png"}, std::vector<const char*>{"--screenshot", "a.png"},
          std::vector<const char*>{"--screenshot", "3="}}) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args.back();
        EXPECT_NE(error.find("--screenshot"), std::string::npos) << error;
    }
}

TEST(ScreenshotOptionTest, AHeadlessRunMayTakePicturesToo) {
    std::string error;
    const auto o = parse({"--headless", "--screenshot", "3=a.png"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->screenshots.size(), 1u);
}

}  // namespace
