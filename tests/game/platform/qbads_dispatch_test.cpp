/*
 * Drives the ad bridge by handler name, as plugin messages do, and checks what its listeners hear.
 * Direct dispatch reports advertisement results before it returns, while messages sent through the
 * world wait for the next frame. The start-up report is put off to the frame loop on both routes.
 * Names must match a declared handler exactly, and a result is a success only when its text is
 * exactly "true".
 */
#include "platform_test.h"

namespace platform_test {
namespace {

class QbAdsDispatchTest : public PlatformTest {
protected:
    // Members are initialised before this body runs, so the listener is complete when the bridge
    // receives its address.
    QbAdsDispatchTest() { ads->AddListener(&listener); }
    RecordingListener listener{heard};
};

TEST_F(QbAdsDispatchTest, EachHandlerReportsItsPlacementAndOnlyExactTrueIsSuccess) {
    struct Case {
        const char* handler;
        const char* data;
        const char* heard;
    };
    // The repeated lose handler covers near misses: another letter case, a digit, an empty text
    // and a trailing space are all failures, so the text is neither trimmed nor converted.
    const Case cases[] = {
        {"onAdLoadClosedResult", "true", "Load:true"},
        {"onAdWinClosedResult", "true", "Win:true"},
        {"onAdLoseClosedResult", "true", "Lose:true"},
        {"onAdLoseClosedResult", "True", "Lose:false"},
        {"onAdLoseClosedResult", "1", "Lose:false"},
        {"onAdLoseClosedResult", "", "Lose:false"},
        {"onAdLoseClosedResult", "true ", "Lose:false"},
        {"onAdExitClosedResult", "true", "Load:true"},  // the exit advertisement counts as the loading one
        {"onAdRewardedClosedResult", "false", "AdRewarded:false"},
        {"onAdInterstitialClosedResult", "true", "AdInterstitial:true"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison also proves that one dispatch causes exactly
        // one notification.
        heard.clear();
        ads->CallbackListener(c.handler, std::string(c.data));
        EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << c.handler << " " << c.data;
    }
}

TEST_F(QbAdsDispatchTest, HandlersWriteTheirDebugLines) {
    // The debug line carries the text as it arrived: "nope" appears in the log although listeners
    // are told false.
    ads->CallbackListener("onAdLoadClosedResult", std::string("true"));
    ads->CallbackListener("onAdRewardedClosedResult", std::string("nope"));
    ads->CallbackListener("onAdInterstitialClosedResult", std::string("false"));
    EXPECT_TRUE(logged("QbAds", "onAdLoadClosedResult() data: true"));
    EXPECT_TRUE(logged("QbAds", "onAdRewardedClosedResult() data: nope"));
    EXPECT_TRUE(logged("QbAds", "onAdInterstitialClosedResult() data: false"));
}

// Some of these names, such as OnLose, ShowRewarded and CloseApp, are real methods of the bridge.
// If dispatch reached them, the binding would have noted a request. Both entry points are tried
// with every name.
TEST_F(QbAdsDispatchTest, OnlyDeclaredHandlersAnswer) {
    log.clear();
    // Other operations of the bridge, other letter cases and lookalikes are not handlers.
    for (const char* name : {"OnLose", "onadloseclosedresult", "OnAdLoseClosedResult", "onAdLoseClosedResult ", "",
                             "CloseApp", "onAdClosedResult", "ShowRewarded", "reflect", "onCreate"}) {
        ads->CallbackListener(name, std::string("true"));
        ads->receiveMessage(name, std::string("true"));
    }
    // Gives deferred work time to run, so an effect that came late would be caught as well.
    stepSeconds(0.1f);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(platformCalls.empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(QbAdsDispatchTest, AbsentArgumentsAreIgnoredAndHugeOnesReadAsFalse) {
    // With no argument at all, a result handler is not run, neither now nor in a later frame. This
    // differs from an empty text, which is reported as false.
    ads->CallbackListener("onAdLoseClosedResult", std::nullopt);
    stepSeconds(0.1f);
    EXPECT_TRUE(heard.empty());
    // A listener waiting on the answer hears one, whatever came with it.
    ads->CallbackListener("onAdLoseClosedResult", std::string(QbAds::cMaxArgumentLength + 1, 't'));
    // Starts with "true" but is 1028 characters long. Cutting or trimming it to fit would turn it
    // into a success, so the excess has to decide the result.
    ads->receiveMessage("onAdRewardedClosedResult", "true" + std::string(QbAds::cMaxArgumentLength, ' '));
    // Exactly at the limit, so the length is accepted, and it reads as false simply because it is
    // not "true".
    ads->CallbackListener("onAdLoadClosedResult", std::string(QbAds::cMaxArgumentLength, 't'));
    EXPECT_EQ(heard, (std::vector<std::string>{"Lose:false", "AdRewarded:false", "Load:false"}));
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Warning,
                                    "TMRO: QbAds - 'onAdLoseClosedResult' came with an argument of 1025 characters; "
                                    "read as false"));
}

TEST_F(QbAdsDispatchTest, ArgumentlessStartUpReportRunsOnlyAfterTheDispatchReturned) {
    RecordingCompleteListener complete;
    ads->AddCompleteListener(&complete);
    ads->CallbackListener("onInitializationComplete", std::nullopt);
    // The dispatch has returned and the listener has still heard nothing; the next frame delivers
    // the report.
    EXPECT_EQ(complete.calls, 0);
    world.step(1.0f / 60);
    EXPECT_EQ(complete.calls, 1);
    EXPECT_TRUE(logged("QbAds", "onInitializationComplete()"));
    // The listener stays registered until the launch sequence removes it.
    ads->CallbackListener("onInitializationComplete", std::nullopt);
    world.step(1.0f / 60);
    EXPECT_EQ(complete.calls, 2);
    // Reports that arrive after the removal still dispatch, but find no listener, so the count
    // stays at 2.
    ads->RemoveCompleteListener();
    ads->CallbackListener("onInitializationComplete", std::nullopt);
    world.step(1.0f / 60);
    EXPECT_EQ(complete.calls, 2);
}

TEST_F(QbAdsDispatchTest, PluginMessagesToTheBridgesObjectReachTheListenersInTheFrameLoop) {
    RecordingCompleteListener complete;
    ads->AddCompleteListener(&complete);
    world.sendMessage("QbAds", "onAdLoseClosedResult", "true");
    // On this route the missing text is answered with false, whereas CallbackListener given no
    // argument stays silent.
    world.sendMessage("QbAds", "onAdRewardedClosedResult", std::nullopt);  // a null text counts as failure
    world.sendMessage("QbAds", "onInitializationComplete", "");
    world.sendMessage("QbAds", "notAHandler", "true");
    // Sending only queues: nothing is heard until a frame runs.
    EXPECT_TRUE(heard.empty());
    world.step(1.0f / 60);
    // The results keep the order of sending and the unknown name leaves no trace. The start-up
    // report arrives in the same frame, although it is deferred once more after its message is
    // delivered.
    EXPECT_EQ(heard, (std::vector<std::string>{"Lose:true", "AdRewarded:false"}));
    EXPECT_EQ(complete.calls, 1);
}

}  // namespace
}  // namespace platform_test
