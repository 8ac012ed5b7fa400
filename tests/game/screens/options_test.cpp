// The options screen from its three callers, the way back by the current-screen value, leaving a
// paused run, the control scheme, sound, privacy and the revoke pop-up.
#include "core/MusicManager.h"
#include "engine/audio.h"
#include "platform/PrivacyManager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// Opens the options screen from the main menu or by pausing a run, and judges its buttons by the
// stored settings, the marks on the screen and the effect on the world. pauseRun stops the run's
// time, yet steps and taps still reach the screen. Settings outlive the screen, so closing and
// reopening it shows whether a choice was stored. Tests about consent write the value before
// opening, and the one that waits for an advertisement holds its answer back and closes it by
// hand.
class OptionsTest : public ScreensTest {
protected:
    engine::Object* options() { return find("GuiOptions(Clone)"); }
    engine::Object* part(const std::string& path) { return button("GuiOptions(Clone)", path); }
    // The options screen as the main menu opens it.
    void openFromMainMenu() {
        startScene("SceneMainMenu");
        step();
        tap(button("GuiMainMenu(Clone)", "Row/btn_options"));
        step();
        ASSERT_NE(options(), nullptr);
        ASSERT_EQ(find("GuiMainMenu(Clone)"), nullptr);
    }
    // Game::Instance() is there once the scene has started; the options screen appears with the
    // step after the pause.
    void pauseRun() {
        startScene("SceneIngame");
        Game::Instance()->setInPause();
        step();
        ASSERT_NE(options(), nullptr);
    }
};

TEST_F(OptionsTest, FromThePausedRunItOffersTheMenuAndBackResumesWithTheNewControls) {
    // Set explicitly, so that the tap on the other scheme below is a real change.
    Configuration::Instance().setInputMode(eInputMode::gestures);
    pauseRun();
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(part("btn_menu")->activeSelf());
    EXPECT_TRUE(part("btn_inputGestures/ok_gestures")->activeSelf());
    // The two marks exclude each other, so both are checked whenever the scheme changes.
    EXPECT_FALSE(part("btn_inputButtons/ok_buttons")->activeSelf());

    tap(part("btn_inputButtons"));  // screens read touches while the run stands still
    EXPECT_EQ(Configuration::Instance().getInputMode(), eInputMode::buttons);
    EXPECT_TRUE(part("btn_inputButtons/ok_buttons")->activeSelf());
    EXPECT_FALSE(part("btn_inputGestures/ok_gestures")->activeSelf());
    tap(part("btn_inputButtons"));  // the same choice again: stored again, nothing else changes
    EXPECT_EQ(Configuration::Instance().getInputMode(), eInputMode::buttons);
    EXPECT_TRUE(part("btn_inputButtons/ok_buttons")->activeSelf());

    tap(part("btn_back"));
    EXPECT_EQ(options(), nullptr);
    // Back undoes the pause: the time scale goes from 0 to 1.
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::ingame);
}

// Vibration is on until turned off; the button stores the choice, shows it, and a buzz answers the
// turning on. The choice holds for the next visit of the screen.
TEST_F(OptionsTest, TheVibrationButtonTurnsHapticsOffAndOnAndKeepsTheChoice) {
    openFromMainMenu();
    EXPECT_TRUE(Configuration::Instance().getHaptics());
    EXPECT_FALSE(part("btn_haptics/NoHaptics")->activeSelf());
    tap(part("btn_haptics"));
    EXPECT_FALSE(Configuration::Instance().getHaptics());
    // The fallback is 1, so a missing key cannot be mistaken for a stored 0.
    EXPECT_EQ(world.preferences().getInt("Haptics", 1), 0);
    EXPECT_TRUE(part("btn_haptics/NoHaptics")->activeSelf());
    // Turning vibration off must not buzz.
    EXPECT_EQ(world.platform().vibrationCount(), 0);
    tap(part("btn_back"));
    step();
    tap(button("GuiMainMenu(Clone)", "Row/btn_options"));
    step();
    EXPECT_TRUE(part("btn_haptics/NoHaptics")->activeSelf()) << "the choice is kept";
    tap(part("btn_haptics"));
    EXPECT_TRUE(Configuration::Instance().getHaptics());
    EXPECT_FALSE(part("btn_haptics/NoHaptics")->activeSelf());
    // One buzz over both taps, and it comes from turning vibration back on.
    EXPECT_EQ(world.platform().vibrationCount(), 1);
}

TEST_F(OptionsTest, FromTheMainMenuThereIsNoMenuButtonAndBackReopensTheMainMenuScreen) {
    openFromMainMenu();
    // The menu button leaves a run, and from the main menu there is none to leave.
    EXPECT_FALSE(part("btn_menu")->activeSelf());
    tap(part("btn_back"));
    // The main menu's screen was removed when options opened, so it has to be made again.
    step();
    EXPECT_EQ(options(), nullptr);
    EXPECT_NE(find("GuiMainMenu(Clone)"), nullptr);
}

TEST_F(OptionsTest, MenuFromAPausedRunWithoutNetworkGoesStraightToTheMainMenuAndSavesTheCoinsOnce) {
    // Without a network there is no advertisement to wait for, and the tap leads straight to the
    // main menu.
    world.platform().setNetworkReachable(false);
    pauseRun();
    // A negative result means that no coins are saved yet, which counts as 0 here.
    const double before = savedCoins() < 0 ? 0 : savedCoins();
    for (int i = 0; i < 7; ++i) Game::Instance()->addCoin();
    tap(part("btn_menu"));
    EXPECT_EQ(world.sceneName(), "SceneMainMenu");
    EXPECT_EQ(world.timeScale(), 1.0f);
    // Seven coins were collected, so a second save of the same run would show as before + 14.
    EXPECT_DOUBLE_EQ(savedCoins(), before + 7);
    // Leaving through the menu must not bring up the screens that follow a lost run.
    EXPECT_EQ(find("GuiGameOver(Clone)"), nullptr);
    EXPECT_EQ(find("GuiContinue(Clone)"), nullptr);
}

TEST_F(OptionsTest, MenuWaitsForTheLoseAdvertisementToClose) {
    pauseRun();
    // Keeps the Lose advertisement open until closeLose is called.
    ads->answerLose = false;
    tap(part("btn_menu"));
    EXPECT_EQ(ads->losesAsked, 1);
    // A full second passes without a change of scene, so it is not a timer that ends the wait.
    stepSeconds(1.0f);
    ASSERT_NE(options(), nullptr);
    EXPECT_EQ(world.sceneName(), "SceneIngame");
    tap(part("btn_inputButtons"));  // still working while it waits
    EXPECT_EQ(Configuration::Instance().getInputMode(), eInputMode::buttons);
    ads->closeLose();
    step();
    EXPECT_EQ(world.sceneName(), "SceneMainMenu");
}

// One consent status with what the screen should make of it; privacyAt is the button's position
// relative to its parent.
struct PrivacyCase {
    PrivacyConsentStatus status;
    bool revokeShown;
    engine::Vec3 privacyAt;
};

class PrivacyPlacementTest : public OptionsTest, public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyPlacementTest, ThePrivacyButtonSitsBesideTheRevokeButtonOnlyWhenConsentWasGiven) {
    // Has to be stored before the screen opens, because the buttons are placed according to it.
    world.preferences().setInt("Consent_value", static_cast<int>(GetParam().status));
    openFromMainMenu();
    EXPECT_EQ(part("Privacy/btn_revoke")->activeSelf(), GetParam().revokeShown);
    EXPECT_TRUE(part("Privacy/btn_privacy")->activeSelf());
    const engine::Vec3 at = part("Privacy/btn_privacy")->localPosition();
    EXPECT_FLOAT_EQ(at.x, GetParam().privacyAt.x);
    EXPECT_FLOAT_EQ(at.y, GetParam().privacyAt.y);
    EXPECT_FLOAT_EQ(at.z, GetParam().privacyAt.z);
    // A local x of 2.3 does not by itself show that the button is centred, so its place is also
    // compared on the screen, within one pixel of half the width.
    if (!GetParam().revokeShown) {
        EXPECT_NEAR(screenPointOf(*part("Privacy/btn_privacy")).x, 0.5f * world.input().screenSize().x, 1.0f)
            << "alone, the privacy button is centred";
    }
}

// The two accepted statuses show the revoke button and move privacy to 1.91, -2.14. The other
// three hide it and leave privacy at 2.3, -1.57.
INSTANTIATE_TEST_SUITE_P(Cases, PrivacyPlacementTest,
                         ::testing::Values(PrivacyCase{PrivacyConsentStatus::Unknown, false, {2.3f, -1.57f, 0}},
                                           PrivacyCase{PrivacyConsentStatus::GDPR_accepted, true, {1.91f, -2.14f, 0}},
                                           PrivacyCase{PrivacyConsentStatus::CCPA_accepted, true, {1.91f, -2.14f, 0}},
                                           PrivacyCase{
                                               PrivacyConsentStatus::CCPA_not_accepted, false, {2.3f, -1.57f, 0}},
                                           PrivacyCase{PrivacyConsentStatus::Unnecessary, false, {2.3f, -1.57f, 0}}));

TEST_F(OptionsTest, ThePrivacyButtonOpensThePolicyPageAndLeavesTheScreenOpen) {
    openFromMainMenu();
    tap(part("Privacy/btn_privacy"));
    // Exactly one page may open; the ASSERT also guards the access to the first entry below.
    ASSERT_EQ(world.platform().openedUrls().size(), 1u);
    EXPECT_EQ(world.platform().openedUrls()[0], PrivacyManager::Instance()->getPrivacyURL());
    EXPECT_NE(options(), nullptr);
}

TEST_F(OptionsTest, TheRevokePopUpDeclinesOrRevokesStoringUnknownAndClosingTheApp) {
    // With this value stored, the screen offers the revoke button.
    world.preferences().setInt("Consent_value", 1);
    openFromMainMenu();
    // The pointer is kept across the taps, which works because the options screen stays open
    // throughout.
    engine::Object* popUp = part("RevokePopUp");
    ASSERT_FALSE(popUp->activeSelf());

    tap(part("Privacy/btn_revoke"));
    ASSERT_TRUE(popUp->activeSelf());
    tap(popUp->findChild("btn_decline"));
    EXPECT_FALSE(popUp->activeSelf());
    // Declining closes the pop-up and nothing more: the stored value stays and the app is not
    // closed.
    EXPECT_EQ(world.preferences().getInt("Consent_value"), 1);
    EXPECT_EQ(ads->closeAppCalls, 0);

    tap(part("Privacy/btn_revoke"));
    tap(popUp->findChild("btn_accept"));
    EXPECT_FALSE(popUp->activeSelf());
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(world.preferences().getInt("Consent_value", -1), 0);
    EXPECT_FALSE(world.preferences().dirty()) << "the revocation is saved at once";
    EXPECT_EQ(ads->closeAppCalls, 1);
    EXPECT_NE(options(), nullptr);
}

TEST_F(OptionsTest, TheRevokePopUpsShadeKeepsTapsFromTheButtonsBeneathIt) {
    world.preferences().setInt("Consent_value", 1);
    openFromMainMenu();
    tap(part("Privacy/btn_revoke"));
    ASSERT_TRUE(part("RevokePopUp")->activeSelf());
    const bool soundBefore = Configuration::Instance().getSound();
    // Each of these buttons has an effect checked below, so a tap that got through the shade would
    // show.
    for (const char* beneath : {"btn_sound", "btn_inputButtons", "btn_back"}) tap(part(beneath));
    EXPECT_EQ(Configuration::Instance().getSound(), soundBefore);
    // Relies on gestures being the scheme in force at the start, as the test does not set it.
    EXPECT_EQ(Configuration::Instance().getInputMode(), eInputMode::gestures);
    EXPECT_NE(options(), nullptr) << "the back button under the shade did not close the screen";
    EXPECT_TRUE(part("RevokePopUp")->activeSelf());

    // Declining removes the shade without touching the consent. The sound button then works, so it
    // was the shade that stopped the earlier tap.
    tap(part("RevokePopUp")->findChild("btn_decline"));
    tap(part("btn_sound"));
    EXPECT_NE(Configuration::Instance().getSound(), soundBefore) << "with the pop-up gone the buttons answer again";
}

TEST_F(OptionsTest, TheSoundButtonFlipsTheSettingTheMarkAndTheMusic) {
    openFromMainMenu();
    ASSERT_TRUE(Configuration::Instance().getSound());
    EXPECT_FALSE(part("btn_sound/NoSound")->activeSelf());
    // The source is looked up once and followed through both taps, so the volume is seen to change
    // on the same music player.
    auto* music = find("MusicManager")->getComponent<engine::AudioSource>();
    tap(part("btn_sound"));
    EXPECT_FALSE(Configuration::Instance().getSound());
    EXPECT_TRUE(part("btn_sound/NoSound")->activeSelf());
    EXPECT_EQ(music->volume(), 0.0f);
    tap(part("btn_sound"));
    EXPECT_TRUE(Configuration::Instance().getSound());
    EXPECT_FALSE(part("btn_sound/NoSound")->activeSelf());
    // Turning the sound back on restores the full volume.
    EXPECT_EQ(music->volume(), 1.0f);
}

}  // namespace
}  // namespace screens_test
