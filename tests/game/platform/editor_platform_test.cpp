/*
 * Checks which binding the ad bridge takes for each runtime platform name, and how the editor
 * binding behaves. Requests go in through the bridge and answers come back to a listener that
 * writes into `heard`, so the tests can compare content, order and timing. The last test builds
 * the binding by hand to leave its callback out.
 */
#include "platform/EditorPlatform.h"
#include "platform_test.h"

namespace platform_test {
namespace {

TEST(BindingChoice, FollowsTheRuntimePlatform) {
    struct Case {
        const char* platform;
        const char* selectedLine;  // nullptr: no binding
    };
    const Case cases[] = {
        {"LinuxPlayer", "Editor Platform Selected"},
        {"WindowsEditor", "Editor Platform Selected"},
        {"OSXPlayer", "Editor Platform Selected"},
        {"WebGLPlayer", "Editor Platform Selected"},
        {"Headless", "Editor Platform Selected"},  // authored
        {"IPhonePlayer", nullptr},
    };
    for (const Case& c : cases) {
        // The platform name is a constructor argument, so each case needs its own fixture.
        // `TestBody` is pure virtual in gtest's `Test` and must be defined before one can be built
        // by hand.
        struct Fixture : PlatformTest {
            explicit Fixture(const char* p) : PlatformTest(p) {}
            void TestBody() override {}
            using PlatformTest::ads;
            using PlatformTest::log;
        } f(c.platform);
        EXPECT_EQ(f.ads->platform() != nullptr, c.selectedLine != nullptr) << c.platform;
        if (c.selectedLine) {
            EXPECT_TRUE(f.log.containsExactly(engine::LogLevel::Info, std::string("TMRO: QbAds - ") + c.selectedLine));
        }
    }
}

class EditorBindingTest : public PlatformTest {
protected:
    EditorBindingTest() : PlatformTest("LinuxPlayer") { ads->AddListener(&listener); }
    RecordingListener listener{heard};
};

// No frame is stepped between a request and its check, so an answer put off to a later frame would
// fail here.
TEST_F(EditorBindingTest, LoadLoseAndInterstitialAreAnsweredSuccessfulBeforeTheRequestReturns) {
    ads->OnLoaded();
    EXPECT_EQ(heard, std::vector<std::string>{"Load:true"});
    ads->OnLose();
    EXPECT_EQ(heard, (std::vector<std::string>{"Load:true", "Lose:true"}));
    ads->ShowInterstitial();
    EXPECT_EQ(heard, (std::vector<std::string>{"Load:true", "Lose:true", "AdInterstitial:true"}));
}

TEST_F(EditorBindingTest, RewardedAndWinAreNeverAnswered) {
    log.clear();
    ads->ShowRewarded();
    ads->OnWin();
    stepSeconds(1.0f);
    EXPECT_TRUE(heard.empty());
    // The log was cleared first, so both lines come from the two requests above, not from
    // start-up.
    EXPECT_EQ(countLogged("EditorPlatform", "Initialize()"), 2);
}

TEST_F(EditorBindingTest, QueriesGiveFixedAnswers) {
    EXPECT_TRUE(ads->LoadingComplete());
    EXPECT_EQ(ads->GetIntProperty("k", 7), 7);
    EXPECT_EQ(ads->GetStringProperty("k", "d"), "d");
    EXPECT_FALSE(ads->IsRewardedAvailable());
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    EXPECT_FALSE(ads->RateAvailable());
    EXPECT_EQ(ads->GetDeviceLanguage(), "en");
    // The answer is the word "empty", not an empty string.
    EXPECT_EQ(ads->GetText("any"), "empty");
    ads->CloseApp();
    EXPECT_FALSE(world.quitRequested());
}

TEST(EditorPlatform, AnAbsentCallbackIsNotedAndNeverCalled) {
    engine::LogCapture log;
    testing_support::SceneFixture game({.seed = 1, .platform = "Headless"});
    game.world.createPersistentObjects();
    log.clear();
    EditorPlatform editor{PlatformCallback{}};
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "TMRO: BasePlatform - Initialize"));
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "TMRO: BasePlatform - Callback not assigned"));
    editor.OnLose();  // nothing to call: no crash, no answer
}

}  // namespace
}  // namespace platform_test
