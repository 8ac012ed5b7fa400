/*
 * Runs the options screen, with the stored settings as the only truth. The control scheme and
 * vibration are written to Configuration first, and the marks are then redrawn from what it
 * reports, so no copy is kept here. The scene value in Configuration decides both where back()
 * leads and whether the menu button is shown. Leaving a run goes through QbAds, so the screen
 * listens to it from onStart to onDestroy, and OnAdClose does the actual leaving.
 */
#include "screens/GuiOptions.h"

#include "core/Game.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/PrivacyManager.h"
#include "platform/QbAds.h"
#include "screens/OpenGui.h"
#include "screens/SoundToggle.h"

void GuiOptions::reflect(engine::TypeBuilder& t) {
    t.field("btn_privacy", &GuiOptions::btn_privacy);
    t.field("btn_revoke", &GuiOptions::btn_revoke);
    t.field("revokePopUp", &GuiOptions::revokePopUp);
    t.field("btn_back", &GuiOptions::btn_back);
    t.field("btn_menu", &GuiOptions::btn_menu);
    t.field("btn_sound", &GuiOptions::btn_sound);
    t.field("btn_haptics", &GuiOptions::btn_haptics);
    t.field("btn_inputGestures", &GuiOptions::btn_inputGestures);
    t.field("btn_inputButtons", &GuiOptions::btn_inputButtons);
    t.field("ok_buttons", &GuiOptions::ok_buttons);
    t.field("ok_gestures", &GuiOptions::ok_gestures);
    t.field("noSound", &GuiOptions::noSound);
    t.field("noHaptics", &GuiOptions::noHaptics);
}

void GuiOptions::onStart() {
    showInput();
    showSound();
    showHaptics();
    if (auto* privacy = btn_privacy.get()) privacy->setActive(true);
    // No manager counts as no consent: the revoke button is hidden and the privacy button moves to
    // kPrivacyAlone, x 2.3 instead of 1.91.
    const PrivacyManager* manager = PrivacyManager::Instance();
    const bool consented = manager && manager->IsConsentAccepted();
    if (auto* revoke = btn_revoke.get()) revoke->setActive(consented);
    if (auto* privacy = btn_privacy.get()) privacy->setLocalPosition(consented ? kPrivacyBesideRevoke : kPrivacyAlone);
    if (auto* menu = btn_menu.get()) menu->setActive(Configuration::Instance().getScene() == eScene::ingame);
    if (QbAds* ads = QbAds::GetInstance()) ads->AddListener(this);
}

// Undoes the AddListener of onStart; without it QbAds would keep a listener that is gone.
void GuiOptions::onDestroy() {
    if (QbAds* ads = QbAds::GetInstance()) ads->RemoveListener(this);
}

std::vector<GuiScreen::Button> GuiOptions::buttons() {
    // The revoke pop-up's shade covers the screen: while it is up, only its own two buttons answer.
    if (const engine::Object* popUp = revokePopUp.get(); popUp && popUp->activeInHierarchy()) return {};
    // The list is built anew at each call, so it follows the handles as they are now. An empty
    // handle gives a null object, which the base class skips.
    return {{btn_back.get(), [this] { back(); }},
            {btn_menu.get(), [this] { goMenu(); }},
            {btn_inputButtons.get(), [this] { changeInput(eInputMode::buttons); }},
            {btn_inputGestures.get(), [this] { changeInput(eInputMode::gestures); }},
            {btn_sound.get(), [this] { changeSound(); }},
            {btn_haptics.get(), [this] { changeHaptics(); }},
            {btn_privacy.get(), [this] { ShowPrivacy(); }},
            {btn_revoke.get(), [this] { ShowRevokePopup(); }}};
}

// Any other scene value does nothing, and the screen stays open.
void GuiOptions::back() {
    switch (Configuration::Instance().getScene()) {
        case eScene::mainmenu:
            showGuiMainMenu();
            break;
        case eScene::gameover:
            showGameOver();
            break;
        case eScene::ingame:
            setIngame();
            break;
        default:
            break;
    }
}

void GuiOptions::showGuiMainMenu() {
    close();
    openGui(world(), "GuiMainMenu");
}

void GuiOptions::showGameOver() {
    close();
    openGui(world(), "GuiGameOver");
}

// No screen is opened here: the run is handed back to Game. Without a Game the screen only closes.
void GuiOptions::setIngame() {
    close();
    if (Game* game = Game::Instance()) game->setInGame();
}

// Leaving a paused run waits for the Lose advertisement; its close notice does the rest.
void GuiOptions::goMenu() {
    // Without QbAds no close notice would come, so it is given by hand. It must name Lose, or
    // OnAdClose would ignore it.
    if (QbAds* ads = QbAds::GetInstance())
        ads->OnLose();
    else
        OnAdClose(Placements::Lose, false);
}

// Notices for other placements are ignored. Since close() comes first, closing() turns away a
// second Lose notice and the run is left once. The result is not read: the player leaves however
// the advertisement ended.
void GuiOptions::OnAdClose(Placements placement, bool) {
    if (placement != Placements::Lose || closing()) return;
    close();
    if (Game* game = Game::Instance()) game->setMainMenu();
    world().loadScene("SceneMainMenu");
}

void GuiOptions::changeInput(eInputMode pMode) {
    Configuration::Instance().setInputMode(pMode);
    showInput();
}

// The two tests are opposites, so one mark is lit and the other dark whatever the mode.
void GuiOptions::showInput() {
    const eInputMode mode = Configuration::Instance().getInputMode();
    if (auto* mark = ok_buttons.get()) mark->setActive(mode == eInputMode::buttons);
    // The run steers by gestures in every mode but buttons, and the marks say so.
    if (auto* mark = ok_gestures.get()) mark->setActive(mode != eInputMode::buttons);
}

void GuiOptions::showSound() {
    SoundToggle::show(noSound.get());
}

void GuiOptions::changeSound() {
    SoundToggle::change(world(), noSound.get());
}

void GuiOptions::showHaptics() {
    if (auto* mark = noHaptics.get()) mark->setActive(!Configuration::Instance().getHaptics());
}

// The setting is switched before it is read: from off to on hides the mark and buzzes, from on to
// off shows the mark and stays still.
void GuiOptions::changeHaptics() {
    Configuration::Instance().changeHaptics();
    showHaptics();
    // A buzz says what the setting now does (the gamepad's rumble on a desktop).
    if (Configuration::Instance().getHaptics()) world().platform().vibrate(40, 0.6f);
}

void GuiOptions::ShowPrivacy() {
    if (PrivacyManager* manager = PrivacyManager::Instance())
        manager->OnPrivacyButtonClick();
    else
        engine::log::warning("GuiOptions: no PrivacyManager; the privacy-policy address is unknown");
}

// Once the pop-up is active, buttons() returns an empty list, which is what silences the buttons
// behind it.
void GuiOptions::ShowRevokePopup() {
    if (auto* popUp = revokePopUp.get()) popUp->setActive(true);
}
