#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace {

std::optional<engine::Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "tarmiro");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

TEST(Options, ReadsTheHeadlessCommandLine) {
    std::string error;
    auto o = parse({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/d", "--scene", "SceneIngame",
                    "--input", "in.txt", "--dump", "60=a.json", "--dump", "120=b.json"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 120);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->scene, "SceneIngame");
    ASSERT_EQ(o->dumps.size(), 2u);
    EXPECT_EQ(o->dumps[1].frame, 120);
    EXPECT_EQ(o->dumps[1].file, "b.json");
}

TEST(Options, RefusesWhatItDoesNotUnderstand) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},          {"--frames", "-1"},    {"--frames", "ten"},       {"--seed", "-3"},
        {"--dump", "60"},      {"--dump", "0=x"},     {"--dump", "5="},          {"--wat"},
        {"--seconds", "nan"},  {"--frames", "1", "--seconds", "2"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, ReadsTheSessionSwitches) {
    std::string error;
    auto o = parse({"--headless", "--autoplay", "--bot-skill", "0.25", "--invulnerable", "--stats", "s.json", "--record",
                    "r.txt"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->autoplay);
    EXPECT_DOUBLE_EQ(*o->botSkill, 0.25);
    EXPECT_TRUE(o->invulnerable);
    EXPECT_EQ(o->statsFile, "s.json");
    EXPECT_EQ(o->recordFile, "r.txt");
}

TEST(Options, RefusesSessionSwitchesThatDoNotFit) {
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay", "--bot-skill", "1.5"},    {"--autoplay", "--bot-skill", "-0.1"},
        {"--bot-skill", "0.5"},                  {"--autoplay", "--input", "in.txt"},
        {"--input", "a.txt", "--record", "a.txt"}, {"--stats"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, TheConsentZoneIsOneOfThreeRegions) {
    for (const char* zone : {"gdpr", "ccpa", "none"}) {
        std::string error;
        auto o = parse({"--consent-zone", zone}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->consentZone, zone);
    }
    for (std::vector<std::string> bad : {std::vector<std::string>{"--consent-zone", "GDPR"},
                                         std::vector<std::string>{"--consent-zone"}}) {
        std::string error;
        EXPECT_FALSE(parse(bad, error));
        EXPECT_NE(error.find("--consent-zone"), std::string::npos) << error;
    }
}
