// The Android binding against a Java double of the advertising plugin, in a real JVM.
#include "core/Common.h"
#include "engine/java_bridge.h"
#include "platform/AndroidPlatform.h"
#include "platform_test.h"
#include "support/test_jvm.h"

namespace platform_test {
namespace {

using engine::java::JavaArg;

// Starts the JVM and sets the plugin double up before the bridge (and its binding) is created.
struct PluginDouble {
    // The reset comes before the failure switch, so it cannot undo it. The probe steers and
    // records the plugin object that the binding later makes for itself.
    explicit PluginDouble(bool failConstruction) : bridge(testing_support::testJavaVM()) {
        probe = bridge.newObject("com.quibo.QbAdsProbe");
        bridge.callVoid(probe, "reset");
        bridge.callVoid(probe, "setFailConstruction", {JavaArg::boolean(failConstruction)});
    }
    // The "?" keeps a call that failed apart from an empty record, which the test without a plugin
    // expects.
    std::string calls() const { return bridge.callText(probe, "calls").value_or("?"); }
    void set(const char* setter, bool value) const { bridge.callVoid(probe, setter, {JavaArg::boolean(value)}); }

    engine::java::Bridge bridge;
    engine::java::JavaObject probe;
};

class AndroidBindingTest : public ::testing::Test {
protected:
    explicit AndroidBindingTest(bool failConstruction = false) : plugin(failConstruction) {}

    // Turns the fixture into a plain member: the empty TestBody makes the class concrete, and the
    // using lines open its protected members to the tests.
    struct World : PlatformTest {
        World() : PlatformTest("Android") {}
        void TestBody() override {}
        using PlatformTest::ads;
        using PlatformTest::heard;
        using PlatformTest::log;
        using PlatformTest::logged;
        using PlatformTest::world;
    };

    // Members are built in this order, and it matters: the plugin double has to be set up before
    // World creates the binding, and the listener takes a reference to w.heard.
    PluginDouble plugin;
    World w;
    RecordingListener listener{w.heard};
    void SetUp() override { w.ads->AddListener(&listener); }
    bool line(std::string_view message) const { return w.logged("AndroidPlatform", message); }
};

// The body calls nothing on the binding: the fixture's construction alone must produce these
// lines. The single "<init>" shows that the plugin's own initialize waits until it is asked for.
TEST_F(AndroidBindingTest, ConstructionCreatesThePluginAndReadsTheActivity) {
    for (const char* l : {"Constructor", "Setting Up 'myPlugin'", "Setting Up 'varnuActivity'", "Constructor End"})
        EXPECT_TRUE(line(l)) << l;
    EXPECT_TRUE(w.logged("BasePlatform", "Initialize"));
    EXPECT_TRUE(w.logged("QbAds", "Android Platform Selected"));
    EXPECT_EQ(plugin.calls(), "<init>\n");
}

TEST_F(AndroidBindingTest, InitializePassesNameActivityConsentAndMediationAndHearsTheStartUpReport) {
    RecordingCompleteListener complete;
    w.ads->AddCompleteListener(&complete);
    w.ads->Initialize(false);
    // The false given to Initialize arrives as the third argument, after the name and the
    // activity, and the mediation setup follows as one JSON text.
    EXPECT_EQ(plugin.calls(),
              "<init>\ninitialize(Tarmiro,TestActivity,false,"
              R"({"providers":[{"name":"admob","placements":["banner","interstitial"]}],"order":["admob"]}))"
              "\n");
    EXPECT_TRUE(line("Initialize()"));
    EXPECT_TRUE(line("myPlugin initialize"));
    EXPECT_EQ(complete.calls, 0);  // the plugin's message arrives in the frame loop
    // One frame delivers the queued message.
    w.world.step(1.0f / 60);
    EXPECT_EQ(complete.calls, 1);
}

TEST_F(AndroidBindingTest, RequestsCallThePluginByNameAndItsAnswersArriveAsMessages) {
    plugin.set("setRewardedReady", true);
    plugin.set("setLoadingDone", true);
    EXPECT_TRUE(w.ads->LoadingComplete());
    // 42 comes from the plugin, not from the default 7. A key the double does not know, such as
    // "other", hands back the default that was passed along.
    EXPECT_EQ(w.ads->GetIntProperty("level", 7), 42);
    EXPECT_EQ(w.ads->GetStringProperty("greeting", "d"), "hola");
    EXPECT_EQ(w.ads->GetStringProperty("other", "d"), "d");
    w.ads->EnterGame();
    w.ads->ExitGame();
    EXPECT_TRUE(w.ads->IsRewardedAvailable());
    EXPECT_FALSE(w.ads->IsInterstitialAvailable());  // never asked, whatever the plugin holds
    EXPECT_TRUE(w.ads->RateAvailable());
    w.ads->OnShare();
    w.ads->OnLoaded();
    w.ads->OnLose();
    w.ads->OnWin();
    w.ads->ShowRewarded();
    w.ads->ShowInterstitial();
    // The record is compared whole and in order, so an extra call fails as well. That is how the
    // unasked interstitial question is proved: it has no entry here.
    EXPECT_EQ(plugin.calls(),
              "<init>\nloading()\ngetIntProperty(level,7)\ngetStringProperty(greeting,d)\n"
              "getStringProperty(other,d)\nenterGame()\nexitGame()\nisRewardedAvailable()\nrateAvailable()\n"
              "onShare()\nonLoaded()\nonLose()\nonWin()\nshowRewarded()\nshowInterstitial()\n");
    // Nothing is heard before a frame has run. After it, the five requests that have an answer
    // report in the order they were made.
    EXPECT_TRUE(w.heard.empty());
    w.world.step(1.0f / 60);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"Load:true", "Lose:true", "Win:true", "AdRewarded:true",
                                                 "AdInterstitial:true"}));
    for (const char* l : {"Continue()", "Continue ?", "GetIntProperty", "myPlugin GetIntProperty", "EnterGame",
                          "myPlugin EnterGame", "IsRewardedAvailable()", "IsRewardedAvailable", "RateAvailable()",
                          "RateAvailable", "OnLose", "myPlugin OnLose", "ShowRewarded", "myPlugin ShowRewarded"})
        EXPECT_TRUE(line(l)) << l;
}

TEST_F(AndroidBindingTest, LocalAnswersRateShareAndQuit) {
    // These answers are local and do not depend on the plugin double.
    EXPECT_EQ(w.ads->GetText("title"), "empty");
    EXPECT_EQ(w.ads->GetDeviceLanguage(), "");
    w.ads->ShowRate();
    // The platform records the opened address, and further down the request to quit, so both can
    // be checked without leaving the test.
    EXPECT_EQ(w.world.platform().openedUrls(), std::vector<std::string>{std::string(Common::urlRate)});
    w.ads->CloseApp();
    EXPECT_TRUE(line("CloseApp()"));
    EXPECT_TRUE(w.world.quitRequested());
}

TEST_F(AndroidBindingTest, AFailingPluginMethodIsLoggedAndTheWaitedAnswerStillComes) {
    plugin.set("setThrowOnExitGame", true);
    w.ads->ExitGame();
    EXPECT_TRUE(w.log.contains("java.lang.RuntimeException: exitGame failed"));
    // The call after the failure matters most: a Java exception left pending would spoil later JNI
    // calls, so the binding has to have cleared it before OnLose goes out.
    w.ads->OnLose();
    w.world.step(1.0f / 60);
    EXPECT_EQ(w.heard, std::vector<std::string>{"Lose:true"});
}

class AndroidWithoutPluginTest : public AndroidBindingTest {
protected:
    // The switch goes through the base constructor because the binding is created while the
    // members are built; setting it in SetUp would come too late.
    AndroidWithoutPluginTest() : AndroidBindingTest(true) {}
};

TEST_F(AndroidWithoutPluginTest, EveryRequestTakesItsNoPluginPath) {
    EXPECT_TRUE(line("Constructor End"));
    EXPECT_TRUE(w.log.contains("plugin unavailable"));
    // Without a plugin, loading counts as complete so the game does not wait for it, offers read
    // as unavailable, and properties give back the caller's default.
    EXPECT_TRUE(w.ads->LoadingComplete());
    EXPECT_FALSE(w.ads->IsRewardedAvailable());
    EXPECT_FALSE(w.ads->RateAvailable());
    EXPECT_EQ(w.ads->GetIntProperty("k", 7), 7);
    EXPECT_EQ(w.ads->GetStringProperty("k", "d"), "d");
    w.ads->Initialize(true);
    w.ads->EnterGame();
    EXPECT_TRUE(line("EnterGame"));
    // The lines starting with "myPlugin" belong to the path that reaches the plugin, so their
    // absence shows the request stopped before it.
    EXPECT_FALSE(line("myPlugin EnterGame"));
    EXPECT_FALSE(line("myPlugin initialize"));
    w.ads->ShowRate();
    EXPECT_EQ(w.world.platform().openedUrls().size(), 1u);
    // The moments the game waits for are answered, as failures, so nothing hangs.
    w.ads->OnLoaded();
    w.ads->OnLose();
    w.ads->ShowRewarded();
    w.ads->OnWin();
    // No frame is stepped here: the failures arrive within the calls themselves. OnWin was called
    // too but adds no entry.
    EXPECT_EQ(w.heard, (std::vector<std::string>{"Load:false", "Lose:false", "AdRewarded:false"}));
    // Construction failed, so not even "<init>" was recorded.
    EXPECT_EQ(plugin.calls(), "");
}

// Goes one step further than a failing plugin: the bridge is given no Java VM at all, and the
// binding is built by hand with a callback that collects each message as name=value.
TEST(AndroidWithoutVM, TheBindingStillCompletesAndAnswersLocally) {
    engine::LogCapture log;
    testing_support::SceneFixture game({.seed = 1, .platform = "Headless"});
    engine::World& world = game.world;
    std::vector<std::string> calls;
    AndroidPlatform binding(
        [&](const std::string& m, const std::optional<std::string>& v) { calls.push_back(m + "=" + *v); },
        world.platform(), engine::java::Bridge(nullptr), world.messageQueue());
    EXPECT_TRUE(binding.LoadingComplete());
    binding.OnLose();
    // The answer is there without a frame having run, as a failure, so whoever waits for the
    // closing message can go on.
    EXPECT_EQ(calls, std::vector<std::string>{"onAdLoseClosedResult=false"});
}

}  // namespace
}  // namespace platform_test
