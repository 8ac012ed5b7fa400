#include "screens/GuiMainMenu.h"

#include <functional>

#include "daily/DailyStreet.h"
#include "engine/object.h"
#include "engine/world.h"
#include "market/Configuration.h"
#include "platform/GameServicesManager.h"
#include "platform/QbAds.h"
#include "screens/DimmedLook.h"
#include "screens/OpenGui.h"
#include "screens/SoundToggle.h"

void GuiMainMenu::reflect(engine::TypeBuilder& t) {
    t.field("btn_sound", &GuiMainMenu::btn_sound);
    t.field("btn_options", &GuiMainMenu::btn_options);
    t.field("btn_play", &GuiMainMenu::btn_play);
    t.field("btn_leaderboard", &GuiMainMenu::btn_leaderboard);
    t.field("btn_rate", &GuiMainMenu::btn_rate);
    t.field("btn_share", &GuiMainMenu::btn_share);
    t.field("btn_store", &GuiMainMenu::btn_store);
    t.field("noSound", &GuiMainMenu::noSound);
    t.field("btn_tutorial", &GuiMainMenu::btn_tutorial);
    t.field("btn_daily", &GuiMainMenu::btn_daily);
    t.field("_dailyStatus", &GuiMainMenu::_dailyStatus);
    t.field("_dailyChecking", &GuiMainMenu::_dailyChecking);
    t.field("_dailyUnavailable", &GuiMainMenu::_dailyUnavailable);
    t.field("_dailyReady", &GuiMainMenu::_dailyReady);
    t.field("_dailyBest", &GuiMainMenu::_dailyBest);
}

void GuiMainMenu::onStart() {
    Configuration::Instance().setInMainMenu();
    showSound();
    showDaily();
}

// The street's check ends while the menu is open: the button follows it.
void GuiMainMenu::onUpdate() {
    leerTouch();
    showDaily();
}

std::vector<GuiScreen::Button> GuiMainMenu::buttons() {
    return {{btn_play.get(), [this] { play(); }},
            {btn_options.get(), [this] { showOptions(); }},
            {btn_sound.get(), [this] { changeSound(); }},
            {btn_rate.get(), [this] { rate(); }},
            {btn_leaderboard.get(), [this] { showLeaderboard(); }},
            {btn_share.get(), [this] { share(); }},
            {btn_store.get(), [this] { goStore(); }},
            {btn_tutorial.get(), [this] { playTutorial(); }},
            {btn_daily.get(), [this] { playDaily(); }}};
}

void GuiMainMenu::play() {
    if (Configuration::Instance().getTutorialShowed())
        world().loadScene("SceneSkaterSelection");
    else
        playTutorial();
}

// The flag is stored on the way in, so a tutorial left early is not offered again on the next play.
void GuiMainMenu::playTutorial() {
    world().loadScene("SceneTutorial");
    Configuration::Instance().setTutorialShowed();
}

// The current screen stays the main menu, so the store's back action returns here.
void GuiMainMenu::goStore() {
    world().loadScene("SceneStore");
}

void GuiMainMenu::showOptions() {
    close();
    openGui(world(), "GuiOptions");
}

bool GuiMainMenu::networkReachable() const {
    return world().platform().networkReachable();
}

void GuiMainMenu::rate() {
    if (!networkReachable()) return;
    if (QbAds* ads = QbAds::GetInstance()) ads->ShowRate();
}

// Signed out, a tap signs in. The sign-in's own step still sees the old outcome and so opens nothing;
// once signed in, the next tap opens the leaderboard.
void GuiMainMenu::showLeaderboard() {
    if (!networkReachable()) return;
    GameServicesManager* services = GameServicesManager::GetInstance();
    if (!services) return;
    if (services->isConnected()) {
        services->OpenLeaderboard();
        return;
    }
    static const std::function<void(bool)> openWhenSignedIn = [](bool signedIn) {
        if (GameServicesManager* s = GameServicesManager::GetInstance(); signedIn && s) s->OpenLeaderboard();
    };
    services->Connect(openWhenSignedIn);
}

void GuiMainMenu::share() {
    if (QbAds* ads = QbAds::GetInstance()) ads->OnShare();
}

void GuiMainMenu::showSound() {
    SoundToggle::show(noSound.get());
}

void GuiMainMenu::changeSound() {
    SoundToggle::change(world(), noSound.get());
}

void GuiMainMenu::playDaily() {
    Daily::DailyStreet::of(world()).startAttempt();
}

// Asked every frame, written only when the street's state changes: the day's best cannot change
// while the menu is open.
void GuiMainMenu::showDaily() {
    Daily::DailyStreet& daily = Daily::DailyStreet::of(world());
    const bool ready = daily.certified();
    const DailyShown shown = ready                     ? DailyShown::ready
                             : daily.verdict().empty() ? DailyShown::checking
                                                       : DailyShown::none;
    if (shown == _dailyShown) return;
    _dailyShown = shown;
    if (auto* look = btn_daily ? btn_daily->getComponent<DimmedLook>() : nullptr) look->setDimmed(!ready);
    if (!_dailyStatus) return;
    if (!ready) {
        _dailyStatus->setText(daily.verdict().empty() ? _dailyChecking : _dailyUnavailable);
        return;
    }
    const std::optional<Daily::DailyRecording> best = daily.best();
    if (!best) {
        _dailyStatus->setText(_dailyReady);
        return;
    }
    // "BEST 1,234 M  56 COINS"
    const engine::Platform& platform = world().platform();
    _dailyStatus->setText(_dailyBest + " " + platform.formatN0(best->end.distance) + " M  " +
                          platform.formatN0(best->end.coins) + " COINS");
}
