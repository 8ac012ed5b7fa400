/*
 * Chains the start-up steps through callbacks and skips a missing service, so that the launch
 * still reaches the loading scene. onStart asks for consent, privacyDone starts the advertising
 * plugin and signs the player in, and the end of the sign-in starts the Continue routine. The
 * consent and sign-in callbacks hold a handle to the launcher, not a bare pointer, since they may
 * arrive after it is gone.
 */
#include "platform/GameLauncher.h"

#include <string>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "platform/AndroidHaptics.h"
#include "platform/GameServicesManager.h"
#include "platform/Logger.h"
#include "platform/PrivacyManager.h"
#include "platform/QbAds.h"

namespace {
constexpr std::string_view kTag = "GameLauncher";
constexpr float kWaitSeconds = 1.0f;

void line(std::string_view message) {
    logMessage(kTag, message, logType::debug);
}
}  // namespace

void GameLauncher::onCreate() {
    // The screen must not dim or lock while the game runs, for the whole process.
    world().platform().setSleepTimeout(engine::Platform::kSleepNever);
    // The phone's vibrator answers the game's buzzes from here on (a desktop window rumbles its pads).
    if (world().platform().platformName() == "Android") installAndroidVibrator(world().platform());
}

void GameLauncher::onStart() {
    line("Start()");
    // Registered before the consent request, so the listener is in place when privacyDone starts
    // the plugin.
    if (QbAds* ads = QbAds::GetInstance()) ads->AddCompleteListener(this);
    PrivacyManager* privacy = PrivacyManager::Instance();
    if (!privacy) {
        engine::log::warning("GameLauncher: no PrivacyManager; going on without consent");
        // A missing manager counts as consent refused: the plugin is still started, but with
        // false.
        privacyDone(false);
        return;
    }
    privacy->RequestBegin([self = engine::Handle<GameLauncher>(this)](bool result) {
        if (GameLauncher* launcher = self.get()) launcher->privacyDone(result);
    });
}

void GameLauncher::privacyDone(bool result) {
    line(std::string("Privacy Request completed with result: ") + (result ? "True" : "False"));
    if (QbAds* ads = QbAds::GetInstance())
        ads->Initialize(result);
    else
        engine::log::warning("GameLauncher: no QbAds; the advertising plugin is not started");
    signIn();
}

void GameLauncher::OnInitializationComplete() {
    line("OnInitializationComplete()");
    signIn();
}

// Whatever the sign-in's outcome, its end starts the wait for the plugin.
void GameLauncher::signIn() {
    GameServicesManager* services = GameServicesManager::GetInstance();
    if (!services) {
        engine::log::warning("GameLauncher: no GameServicesManager; the player is not signed in");
        startRoutine(Continue());
        return;
    }
    services->Connect([self = engine::Handle<GameLauncher>(this)](bool) {
        if (GameLauncher* launcher = self.get()) launcher->startRoutine(launcher->Continue());
    });
}

engine::Routine GameLauncher::Continue() {
    int timeout = cWaits;
    while (true) {
        QbAds* ads = QbAds::GetInstance();
        // Checked before each wait, so a plugin that is ready costs no delay. A missing QbAds
        // counts as not ready and uses up the waits.
        if (ads && ads->LoadingComplete()) break;
        co_await engine::WaitSeconds{kWaitSeconds};
        logMessage("Main", "Waiting for QbAds Initialization complete... (" + std::to_string(timeout) + ")",
                   logType::debug);
        // The log counts down from 10 to 1; after the tenth wait `timeout` reaches 0 and the scene
        // loads without another check.
        if (--timeout <= 0) break;
    }
    LoadResourcesScene();
    if (QbAds* ads = QbAds::GetInstance()) ads->RemoveCompleteListener();
}

void GameLauncher::LoadResourcesScene() {
    world().loadScene(cLoadingScene);
}
