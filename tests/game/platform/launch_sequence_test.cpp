// The launch from the start-up scene: consent, the plugin's start with the consent flag, the sign-in, the
// wait for the plugin (at once, then once a second, ten times at most) and the loading scene.
#include "engine/platform.h"
#include "launch_fixture.h"
#include "platform/GameServicesManager.h"
#include "platform/LocalGameServices.h"

namespace launch_test {
namespace {

std::string waiting(int left) {
    return "TMRO: Main - Waiting for QbAds Initialization complete... (" + std::to_string(left) + ")";
}

int questions(const std::vector<std::string>& calls) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), "LoadingComplete"));
}

TEST_F(LaunchTest, ConsentThenThePluginWithTheFlagThenSignInThenTheLoadingSceneWhenThePluginIsReady) {
    start();
    fake->loadingComplete = true;
    step();  // consent is asked of the layer
    step();  // its answer leads through the start and the sign-in to the loading scene

    EXPECT_EQ(world.sceneName(), "Scene0");
    const std::vector<std::string> order = {
        tmro("GameLauncher", "Start()"),
        tmro("PrivacyManager", "Begin Web Request..."),
        tmro("GameLauncher", "Privacy Request completed with result: True"),
        tmro("QbAds", "Initialize()"),
        tmro("GameServicesManager", "Connect"),
        tmro("GameServicesManager", "Connection completed: True"),
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_GE(indexOf(order[i]), 0) << order[i];
        if (i > 0) {
            EXPECT_GT(indexOf(order[i]), indexOf(order[i - 1])) << order[i];
        }
    }
    // The plugin was started with the consent flag before it was first asked, and asked only once.
    EXPECT_EQ(platformCalls, (std::vector<std::string>{"Initialize(true)", "LoadingComplete"}));
    EXPECT_EQ(count(waiting(10)), 0);
    EXPECT_EQ(world.platform().sleepTimeout(), engine::Platform::kSleepNever);
    EXPECT_TRUE(GameServicesManager::GetInstance()->isConnected());
}

TEST_F(LaunchTest, APluginThatNeverAnswersIsAskedTenTimesOneSecondApartThenTheGameMovesOn) {
    start(PrivacyConsentStatus::GDPR_accepted);
    step();  // the stored acceptance answers at once: the wait starts in the first frame
    ASSERT_EQ(outcome(), "True");
    EXPECT_EQ(questions(platformCalls), 1);

    stepSeconds(9.5f);
    EXPECT_EQ(world.sceneName(), "SceneStartup");
    EXPECT_EQ(questions(platformCalls), 10);
    EXPECT_EQ(count(waiting(1)), 0);

    stepSeconds(1.0f);
    EXPECT_EQ(world.sceneName(), "Scene0");
    EXPECT_EQ(questions(platformCalls), 10);  // no question after the last wait
    int previous = -1;
    for (int left = 10; left >= 1; --left) {
        EXPECT_EQ(count(waiting(left)), 1) << left;
        EXPECT_GT(indexOf(waiting(left)), previous) << left;
        previous = indexOf(waiting(left));
    }
}

TEST_F(LaunchTest, APluginThatBecomesReadyDuringTheWaitEndsItAtTheNextQuestion) {
    start();
    stepSeconds(3.5f);
    EXPECT_EQ(world.sceneName(), "SceneStartup");
    fake->loadingComplete = true;
    stepSeconds(1.0f);
    EXPECT_EQ(world.sceneName(), "Scene0");
    // The line of a wait comes before the question that follows it.
    EXPECT_EQ(count(waiting(7)), 1);
    EXPECT_EQ(count(waiting(6)), 0);
}

TEST_F(LaunchTest, ThePluginsStartUpReportSignsInAgainAndStartsASecondWait) {
    start();
    stepSeconds(2.5f);
    QbAds::GetInstance()->onInitializationComplete();
    EXPECT_EQ(count(tmro("GameLauncher", "OnInitializationComplete()")), 1);
    EXPECT_EQ(count(tmro("GameServicesManager", "Connect")), 2);

    // The first wait runs out first; the second one ends with the scene change.
    stepSeconds(8.0f);
    EXPECT_EQ(world.sceneName(), "Scene0");
    EXPECT_EQ(count(waiting(1)), 1);
    EXPECT_EQ(count(waiting(8)), 2);  // one line from each wait
    EXPECT_EQ(count(waiting(3)), 1);

    // Once the loading scene is asked for, a late start-up report reaches nobody.
    QbAds::GetInstance()->onInitializationComplete();
    EXPECT_EQ(count(tmro("GameLauncher", "OnInitializationComplete()")), 1);
}

TEST_F(LaunchTest, AFailedSignInStillLeadsToTheLoadingScene) {
    start();
    fake->loadingComplete = true;
    auto* services = GameServicesManager::GetInstance();
    services->setServices(std::make_unique<LocalGameServices>(dataDir.string(), false));
    stepSeconds(0.5f);
    EXPECT_EQ(count(tmro("GameServicesManager", "Connection completed: False")), 1);
    EXPECT_EQ(world.sceneName(), "Scene0");
}

TEST_F(LaunchTest, ADeclinedConsentStartsThePluginWithoutConsentAndStillLoads) {
    start();
    fake->loadingComplete = true;
    consent->setDialogDue(ConsentDialogDue::yes);
    consent->setZone(ConsentZone::CCPA);
    stepSeconds(0.5f);
    ASSERT_TRUE(shown(ccpa()));
    EXPECT_EQ(world.sceneName(), "SceneStartup");  // no time limit on the player's answer

    tap(ccpa()->findChild("btn_decline"));
    EXPECT_EQ(outcome(), "False");
    EXPECT_EQ(platformCalls.front(), "Initialize(false)");
    stepSeconds(0.2f);
    EXPECT_EQ(world.sceneName(), "Scene0");
}

}  // namespace
}  // namespace launch_test
