/*
 * Checks the ad bridge through direct calls: who hears a result, which requests reach the binding,
 * and when the binding is started. Results go out to listeners in registration order, while
 * requests travel the other way and are noted in platformCalls. The world's network flag decides
 * whether lose and win requests are answered by the bridge itself, and whether start-up goes
 * through or waits for a retry. Retries wait in game time, so the tests bring them about by
 * stepping the world.
 */
#include "engine/object.h"
#include "platform_test.h"

namespace platform_test {
namespace {

using QbAdsTest = PlatformTest;

// Registration is a plain list, not a set: a listener added twice is called twice and has to be
// removed twice.
TEST_F(QbAdsTest, ListenersHearResultsInOrderOfRegistrationDuplicatesIncluded) {
    RecordingListener a(heard, "a."), b(heard, "b.");
    ads->AddListener(&a);
    ads->AddListener(&b);
    ads->AddListener(&a);
    ads->onAdLoseClosedResult("true");
    EXPECT_EQ(heard, (std::vector<std::string>{"a.Lose:true", "b.Lose:true", "a.Lose:true"}));

    heard.clear();
    ads->RemoveListener(&a);  // the first of the two entries
    ads->onAdWinClosedResult("x");
    // From a, b, a the first entry went, which leaves b, a. Had the last one been removed, the
    // order would be a, b.
    EXPECT_EQ(heard, (std::vector<std::string>{"b.Win:false", "a.Win:false"}));

    heard.clear();
    RecordingListener stranger(heard, "c.");
    // Removing a listener that was never registered must change nothing; the two removals after it
    // still find their entries.
    ads->RemoveListener(&stranger);
    ads->RemoveListener(&b);
    ads->RemoveListener(&a);
    ads->onAdWinClosedResult("true");
    EXPECT_TRUE(heard.empty());
}

// A listener that is a scene behaviour.
class ScreenListener : public engine::Behaviour, public IQBListener {
    ENGINE_BEHAVIOUR(ScreenListener)
public:
    // Nothing to describe, since the behaviour has no authored fields.
    static void reflect(engine::TypeBuilder&) {}
    void OnAdClose(Placements, bool) override { ++heard; }
    int heard = 0;
};

TEST_F(QbAdsTest, AListenerDestroyedWithoutUnregisteringIsNeverCalled) {
    // The type has to be known to the world before a component of it is added.
    world.types().add<ScreenListener>();
    engine::Object* screen = world.createObject("Screen");
    ads->AddListener(screen->addComponent<ScreenListener>());
    RecordingListener after(heard);
    ads->AddListener(&after);
    world.destroy(screen);
    // Lets the frame end, when the destroyed object is really gone, so the bridge is tested with
    // an entry whose owner no longer exists.
    world.step(1.0f / 60);
    ads->onAdLoseClosedResult("true");  // would read freed memory if the entry were still called
    // The dead entry is passed over without stopping the round: the listener registered after it
    // still hears the result.
    EXPECT_EQ(heard, std::vector<std::string>{"Lose:true"});
}

// Whoever waits for the advertisement to close must get an answer even offline. The bridge gives
// it inside OnLose or OnWin, with false and without a request to the binding. With a network it
// passes the request on and stays silent itself.
TEST_F(QbAdsTest, WithoutANetworkLoseAndWinAreAnsweredFalseAtOnceWithoutThePlugin) {
    RecordingListener listener(heard);
    ads->AddListener(&listener);
    world.platform().setNetworkReachable(false);
    ads->OnLose();
    EXPECT_EQ(heard, std::vector<std::string>{"Lose:false"});
    ads->OnWin();
    EXPECT_EQ(heard, (std::vector<std::string>{"Lose:false", "Win:false"}));
    EXPECT_TRUE(platformCalls.empty());

    world.platform().setNetworkReachable(true);
    ads->OnLose();
    ads->OnWin();
    EXPECT_EQ(platformCalls, (std::vector<std::string>{"OnLose", "OnWin"}));
    EXPECT_EQ(heard.size(), 2u);  // the binding answers later
}

TEST_F(QbAdsTest, RequestsAreForwardedToTheBindingExceptRating) {
    // The default passed is 1 and the result is 5, so the binding's answer wins over the default.
    EXPECT_EQ(ads->GetIntProperty("k", 1), 5);
    EXPECT_EQ(ads->GetStringProperty("k", "d"), "remote");
    ads->SetBannerPosition(BannerPosition::down);
    ads->ExitGame();
    ads->EnterGame();
    EXPECT_TRUE(ads->IsRewardedAvailable());
    EXPECT_TRUE(ads->IsInterstitialAvailable());
    ads->ShowRewarded();
    ads->ShowInterstitial();
    ads->OnLoaded();
    ads->OnExitGame();
    // Called like the others but missing from the list below: it ends in the bridge, while
    // ShowRate goes through.
    ads->OnRate();
    ads->ShowRate();
    EXPECT_TRUE(ads->RateAvailable());
    ads->OnShare();
    ads->ShowNativeMessage("hi");
    ads->SetLanguage("es");
    EXPECT_EQ(ads->GetDeviceLanguage(), "es");
    EXPECT_EQ(ads->GetText("t"), "texto");
    EXPECT_FALSE(ads->LoadingComplete());
    ads->CloseApp();
    // Comparing the whole list checks the order and the arguments, and also that no request is
    // sent twice or added.
    EXPECT_EQ(platformCalls, (std::vector<std::string>{"GetIntProperty k",
                                                       "GetStringProperty k",
                                                       "SetBannerPosition 2",
                                                       "ExitGame",
                                                       "EnterGame",
                                                       "IsRewardedAvailable",
                                                       "IsInterstitialAvailable",
                                                       "ShowRewarded",
                                                       "ShowInterstitial",
                                                       "OnLoaded",
                                                       "OnExitGame",
                                                       "ShowRate",
                                                       "RateAvailable",
                                                       "OnShare",
                                                       "ShowNativeMessage hi",
                                                       "SetLanguage es",
                                                       "GetDeviceLanguage",
                                                       "GetText t",
                                                       "LoadingComplete",
                                                       "CloseApp"}));
    EXPECT_TRUE(logged("QbAds", "OnLoaded()"));
}

// The second bridge is neither destroyed nor made persistent; it lives on as an ordinary scene
// object, while GetInstance keeps returning the first. Listeners registered through the instance
// therefore stay in one place.
TEST_F(QbAdsTest, ASecondBridgeDoesNotReplaceTheFirst) {
    EXPECT_TRUE(ads->object().persistent());
    engine::Object* second = world.instantiate(engine::TemplateRef{"QbAds"});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(QbAds::GetInstance(), ads);
    EXPECT_FALSE(second->persistent());
    EXPECT_FALSE(second->destroying());
    // Gives the second bridge a frame to run in, in case it would take over only then.
    world.step(1.0f / 60);
    RecordingListener listener(heard);
    QbAds::GetInstance()->AddListener(&listener);
    QbAds::GetInstance()->onAdLoseClosedResult("true");
    EXPECT_EQ(heard, std::vector<std::string>{"Lose:true"});
}

// These lines are written while the fixture is being constructed; its log capture is declared
// before the scene and so catches them. The platform is named Headless even though the binding is
// the fake one.
TEST_F(QbAdsTest, CreationLogsItsStepsAndTheRunningPlatform) {
    EXPECT_TRUE(logged("QbAds", "Awake()"));
    EXPECT_TRUE(logged("QbAds", "Running Platform: Headless"));
}

class QbAdsWatchdogTest : public PlatformTest {
protected:
    // Counts attempts by their log line, because an attempt without a network leaves no mark on
    // the binding.
    int tries() const { return countLogged("QbAds", "ConnectionWatchdog: Try to connect!"); }
};

// The first try happens inside Initialize, at 0 s. The next ones fall at about 10, 20 and 30 s,
// and the steps stop just before or after those moments: 9.9 s still shows one try, 10.1 s shows
// two, 20.1 s three and 30.1 s four.
TEST_F(QbAdsWatchdogTest, RetriesEveryTenSecondsUntilTheNetworkComesUpThenStartsThePluginOnce) {
    world.platform().setNetworkReachable(false);
    ads->Initialize(true);
    EXPECT_TRUE(logged("QbAds", "Initialize()"));
    EXPECT_EQ(tries(), 1);
    stepSeconds(9.9f);
    EXPECT_EQ(tries(), 1);
    stepSeconds(0.2f);
    EXPECT_EQ(tries(), 2);
    stepSeconds(10.0f);
    EXPECT_EQ(tries(), 3);
    EXPECT_TRUE(platformCalls.empty());
    // Failed tries do not mark the bridge as initialized; that follows the start of the binding.
    EXPECT_FALSE(ads->isInitialized());

    world.platform().setNetworkReachable(true);
    // The network is back, but nothing happens until the next wake-up, when the fourth try passes
    // on the value given to the first Initialize.
    stepSeconds(10.0f);
    EXPECT_EQ(tries(), 4);
    EXPECT_EQ(platformCalls, std::vector<std::string>{"Initialize(true)"});
    EXPECT_TRUE(ads->isInitialized());

    // It ends at its next wake-up, and a later start never reaches the binding again.
    stepSeconds(30.0f);
    // A different value is passed on purpose: if this call got through, "Initialize(false)" would
    // show in the list.
    ads->Initialize(false);
    stepSeconds(30.0f);
    EXPECT_EQ(tries(), 4);
    EXPECT_EQ(platformCalls, std::vector<std::string>{"Initialize(true)"});
}

// The wait counts scaled time. A minute at scale 0 brings no retry, and after the pause the rest
// of the ten seconds still has to pass before the second try.
TEST_F(QbAdsWatchdogTest, StandsStillWhileTheGameIsPaused) {
    world.platform().setNetworkReachable(false);
    ads->Initialize(false);
    world.setTimeScale(0.0f);
    stepSeconds(60.0f);
    EXPECT_EQ(tries(), 1);
    world.setTimeScale(1.0f);
    stepSeconds(10.1f);
    EXPECT_EQ(tries(), 2);
}

TEST_F(QbAdsWatchdogTest, StopsWaitingWhenThePluginReportsItsStartUp) {
    world.platform().setNetworkReachable(false);
    ads->Initialize(true);
    // The report comes without the bridge having started the binding. It ends the wait all the
    // same: 30 s with a network would otherwise hold several wake-ups, and the first would call
    // Initialize.
    ads->onInitializationComplete();
    world.platform().setNetworkReachable(true);
    stepSeconds(30.0f);
    EXPECT_EQ(tries(), 1);
    EXPECT_TRUE(platformCalls.empty());
}

// The immediate start counts as a try too, so the log shows one attempt even when nothing had to
// be repeated.
TEST_F(QbAdsWatchdogTest, WithANetworkThePluginStartsAtOnce) {
    ads->Initialize(false);
    EXPECT_EQ(platformCalls, std::vector<std::string>{"Initialize(false)"});
    EXPECT_EQ(tries(), 1);
}

}  // namespace
}  // namespace platform_test
