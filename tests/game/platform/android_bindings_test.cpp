// The Android bindings of the consent and game-services layers, through the real JVM: the managers talk
// to Java wrapper classes of ours over the engine's Java bridge, and the wrappers answer with messages
// to the managers' objects from threads of their own. Doubles of the wrappers set the answers; our
// real wrappers, which have no vendor SDK behind them in this repository, are checked too.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/platform/launch_fixture.h"
#include "game/platform/platform_test.h"
#include "platform/AndroidConsentSdk.h"
#include "platform/AndroidGameServices.h"
#include "platform/AndroidHaptics.h"
#include "platform/GameServicesManager.h"
#include "support/test_jvm.h"

namespace {

using engine::java::JavaArg;

// Each call makes a new bridge onto the test JVM, so no bridge has to be kept between calls.
engine::java::Bridge jvm() {
    return engine::java::Bridge(testing_support::testJavaVM());
}

// Reads the call list through a new Java object, which works because the double keeps its record
// across instances. The fallback text makes a failed read differ from an empty list.
std::string callsOf(const char* doubleClass) {
    return jvm().callText(jvm().newObject(doubleClass), "calls").value_or("(unreadable)");
}

class AndroidConsent : public launch_test::LaunchTest {
protected:
    // Binds the Java message sender to this world's queue before the wrapper exists, since the
    // answers travel that way. The manager's object name tells the wrapper where to address them.
    // ASSERT_TRUE requires a function that returns void.
    void useWrapper(std::string_view wrapperClass) {
        ASSERT_TRUE(jvm().bindMessageSender("com.tarmiro.engine.EnginePlayer", world.messageQueue()));
        privacy->setConsentSdk(
            std::make_unique<AndroidConsentSdk>(jvm(), privacy->object().name(), world.messageQueue(), wrapperClass));
    }
};

}  // namespace

// One row pairs what the Java double answers with what the player should then see: which dialog is
// open, the outcome text and the stored value. An empty outcome means that the flow has not
// finished.
struct WrapperAnswer {
    const char* name;
    const char* answer;
    int due, zone;  // the wrapper's codes: due 1 yes, 2 no; zone 1 none, 2 GDPR, 3 CCPA
    bool gdpr, ccpa;
    const char* outcome;
    std::int32_t stored;  // -1: nothing stored while the dialog waits for the player
};

// In the failed row the codes say that no dialog is due and no zone applies, yet the GDPR dialog
// is expected: after a failed update the codes do not count.
const WrapperAnswer kAnswers[] = {
    {"NoDialogDue", "OnConsentInfoUpdated", 2, 1, false, false, "True", 4},
    {"DueInTheCcpaZone", "OnConsentInfoUpdated", 1, 3, false, true, "", -1},
    {"DueInTheGdprZone", "OnConsentInfoUpdated", 1, 2, true, false, "", -1},
    {"TheUpdateFailed", "OnConsentInfoUpdateFailed", 2, 1, true, false, "", -1},
};

class AndroidConsentAnswer : public AndroidConsent, public ::testing::WithParamInterface<WrapperAnswer> {};

TEST_P(AndroidConsentAnswer, TheWrappersAnswerLeadsTheConsentFlow) {
    const WrapperAnswer& c = GetParam();
    start();
    // The answer is set before the wrapper is installed, so that it is ready whenever the manager
    // asks. A separate object can set it because the double shares its state.
    jvm().callVoid(jvm().newObject("com.tarmiro.test.ConsentSdkDouble"), "set",
                   {JavaArg::text(c.answer), JavaArg::int32(c.due), JavaArg::int32(c.zone)});
    useWrapper("com.tarmiro.test.ConsentSdkDouble");
    // The answer comes from another thread as a message, so the world has to run for a while
    // before the result can be checked.
    stepSeconds(0.5f);
    EXPECT_EQ(shown(gdpr()), c.gdpr);
    EXPECT_EQ(shown(ccpa()), c.ccpa);
    EXPECT_EQ(outcome(), c.outcome);
    EXPECT_EQ(stored(), c.stored);
    // Off the phone the app key in use is empty; the answer goes to the manager's own object.
    const std::string asked = "request(,TestActivity," + privacy->object().name() + ")\n";
    const std::string calls = callsOf("com.tarmiro.test.ConsentSdkDouble");
    // Searching backward from position 0 can match only at the start, so this checks that the
    // request was the first call and allows others after it.
    EXPECT_EQ(calls.rfind(asked, 0), 0u) << calls;
    // Compares two conditions: the wrapper is asked about a dialog exactly when the update
    // succeeded.
    EXPECT_EQ(calls.find("shouldShowDialog()") != std::string::npos, std::string(c.answer) == "OnConsentInfoUpdated")
        << calls;
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, AndroidConsentAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AndroidConsent, WithoutAConsentSdkOurWrapperFailsAndTheGdprDialogAsks) {
    start();
    useWrapper(AndroidConsentSdk::cWrapperClass);
    stepSeconds(0.5f);
    EXPECT_TRUE(shown(gdpr()));
    EXPECT_EQ(outcome(), "") << "the player answers the dialog";
}

// Here the Java object itself cannot be created, so no wrapper can send the answer; the flow must
// still reach the dialog.
TEST_F(AndroidConsent, AWrapperThatCannotBeMadeStillAnswersOnceLater) {
    start();
    useWrapper("com.tarmiro.test.NoSuchWrapper");
    stepSeconds(0.5f);
    EXPECT_TRUE(shown(gdpr())) << "a failed update asks with the GDPR dialog";
}

class AndroidGameServicesTest : public platform_test::PlatformTest {
protected:
    // Returns the manager, so it checks with EXPECT_TRUE, as ASSERT_TRUE would not compile here.
    // The double learns its sign-in result before the services that use it are installed.
    GameServicesManager& useWrapper(std::string_view wrapperClass, bool signInWorks) {
        EXPECT_TRUE(jvm().bindMessageSender("com.tarmiro.engine.EnginePlayer", world.messageQueue()));
        jvm().callVoid(jvm().newObject("com.tarmiro.test.GameServicesDouble"), "set", {JavaArg::boolean(signInWorks)});
        GameServicesManager& manager = *GameServicesManager::GetInstance();
        manager.setServices(
            std::make_unique<AndroidGameServices>(jvm(), manager.object().name(), world.messageQueue(), wrapperClass));
        return manager;
    }
};

TEST_F(AndroidGameServicesTest, SignInAndAScoreGoThroughTheWrapperAndTheirAnswersComeBack) {
    GameServicesManager& manager = useWrapper("com.tarmiro.test.GameServicesDouble", true);
    std::vector<bool> outcomes;
    // Connect returns before the outcome is known. The callback fills the local list by reference
    // during the later steps, so the list must outlive them.
    manager.Connect([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_TRUE(outcomes.empty()) << "the answer comes later, as a message";
    stepSeconds(0.05f);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(manager.isConnected());

    manager.reportScore(12.5f, "board");
    stepSeconds(0.05f);
    const std::string name = manager.object().name();
    // The full text fixes the order as well as the arguments: activation, sign-in, the check of
    // its result, then the score. The score 12.5 reaches the wrapper as 12, without its fraction.
    EXPECT_EQ(
        callsOf("com.tarmiro.test.GameServicesDouble"),
        "activate(TestActivity)\nauthenticate(" + name + ")\nisAuthenticated()\nreportScore(12,board," + name + ")\n");
    EXPECT_TRUE(logged("GameServicesManager", "Score reported: True"));
}

TEST_F(AndroidGameServicesTest, AFailedSignInLeavesTheManagerDisconnected) {
    for (const char* wrapper : {"com.tarmiro.test.GameServicesDouble", AndroidGameServices::cWrapperClass.data(),
                                "com.tarmiro.test.NoSuchWrapper"}) {
        SCOPED_TRACE(wrapper);
        GameServicesManager& manager = useWrapper(wrapper, false);
        std::vector<bool> outcomes;
        manager.Connect([&](bool ok) { outcomes.push_back(ok); });
        stepSeconds(0.05f);
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_FALSE(manager.isConnected());
    }
    EXPECT_EQ(countLogged("GameServicesManager", "Connection completed: False"), 3);
}

// The vibrator behind the game's buzzes calls the activity's "vibrate" through the bridge; on the
// test's activity, which has no vibrator service, the call is made and answers nothing amiss.
TEST(AndroidHaptics, ABuzzCallsTheActivitysVibrateMethod) {
    testing_support::testJavaVM();
    EXPECT_TRUE(jvm().callVoid(testing_support::testActivity(), "vibrate", {JavaArg::int32(60)}));
    engine::Platform platform;
    installAndroidVibrator(platform);
    engine::LogCapture log;
    platform.vibrate(90, 1.0f);
    EXPECT_TRUE(log.lines().empty()) << "no Java exception, no missing method";
}
