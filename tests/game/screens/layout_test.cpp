// Every screen in every state a player can reach, on every screen shape from 3:4 to 9:21, with and
// without a camera cut-out and a gesture bar: buttons and text inside the safe area, button text
// inside its button, buttons a thumb apart. Each state is reached through the real game, then the
// screen is reshaped in place (as a resized window is) and checked on each shape.
#include "core/GuiHud.h"
#include "layout_check.h"
#include "platform/PrivacyManager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

class LayoutTest : public ScreensTest {
protected:
    // Checks what `camera` shows on every shape; `tappableUnder` as in Layout::check.
    void checkEveryShape(const std::string& camera = "Gui Camera", const std::string& tappableUnder = "") {
        screens_test::checkEveryShape(
            world, [this] { step(); }, camera, tappableUnder);
    }
    engine::Object* options() { return find("GuiOptions(Clone)"); }
    void openOptionsFromMainMenu() {
        startScene("SceneMainMenu");
        tap(button("GuiMainMenu(Clone)", "Row/btn_options"));
        step();
        ASSERT_NE(options(), nullptr);
    }
    void endTheRun() {
        startScene("SceneIngame");
        crashAt(300.0f);
    }
};

TEST_F(LayoutTest, Loading) {
    startScene("Scene0");
    ads->answerLoaded = false;  // the loading screen stays at its last step
    steps(15);
    checkEveryShape();
}

TEST_F(LayoutTest, MainMenu) {
    startScene("SceneMainMenu");
    checkEveryShape();
}

TEST_F(LayoutTest, OptionsFromTheMainMenuWithAndWithoutConsent) {
    openOptionsFromMainMenu();
    checkEveryShape();
    world.preferences().setInt("Consent_value", 1);  // with a consent to revoke, the revoke button shows
    tap(button("GuiOptions(Clone)", "btn_back"));
    step();
    openOptionsFromMainMenu();
    ASSERT_TRUE(button("GuiOptions(Clone)", "Privacy/btn_revoke")->activeSelf());
    checkEveryShape();
}

TEST_F(LayoutTest, TheRevokePopUpCoversTheOptions) {
    world.preferences().setInt("Consent_value", 1);
    openOptionsFromMainMenu();
    tap(button("GuiOptions(Clone)", "Privacy/btn_revoke"));
    ASSERT_TRUE(button("GuiOptions(Clone)", "RevokePopUp")->activeSelf());
    checkEveryShape("Gui Camera", "RevokePopUp");
}

TEST_F(LayoutTest, OptionsFromTheGameOverScreen) {
    endTheRun();
    ASSERT_NE(find("GuiGameOver(Clone)"), nullptr);
    tap(button("GuiGameOver(Clone)", "Row/btn_config"));
    step();
    ASSERT_NE(options(), nullptr);
    checkEveryShape();
}

TEST_F(LayoutTest, OptionsFromThePausedRun) {
    startScene("SceneIngame");
    Game::Instance()->setInPause();
    step();
    ASSERT_TRUE(button("GuiOptions(Clone)", "btn_menu")->activeSelf());
    checkEveryShape();
}

TEST_F(LayoutTest, SkaterSelectionOnAnOwnedALockedAndThePlaceholderSkater) {
    startScene("SceneSkaterSelection");
    ASSERT_TRUE(button("GuiSkaterSelection(Clone)", "btn_play")->activeSelf());
    checkEveryShape();
    tap(button("GuiSkaterSelection(Clone)", "btn_next"));
    ASSERT_TRUE(button("GuiSkaterSelection(Clone)", "Locked")->activeSelf());
    checkEveryShape();
    for (int i = 0; i < 6; ++i) tap(button("GuiSkaterSelection(Clone)", "btn_next"));
    ASSERT_TRUE(button("GuiSkaterSelection(Clone)", "Blocked")->activeSelf());
    checkEveryShape();
}

TEST_F(LayoutTest, TheStoreWithNoLevelAndEveryLevel) {
    startScene("SceneStore", 1000000);
    checkEveryShape();
    for (int i = 0; i < 5; ++i) {
        tap(button("GuiStore(Clone)", "Cards/MagnetCard/btn_buyIman"));
        tap(button("GuiStore(Clone)", "Cards/MultiplierCard/btn_buyMultiplicador"));
    }
    ASSERT_TRUE(button("GuiStore(Clone)", "Cards/MagnetCard/btn_buyIman/Maxed")->activeSelf());
    checkEveryShape();
}

// The continue offer with neither way to pay (availability changed after the run decided to offer
// it), a video alone, coins alone, and both. The coins given for a case stay in the stock for the next.
TEST_F(LayoutTest, TheFourContinueLayouts) {
    {
        SCOPED_TRACE("neither");
        startScene("SceneIngame");
        ads->rewardedAvailable = true;
        ads->answerLose = false;
        const int losesBefore = ads->losesAsked;
        Game::Instance()->setGameLose();
        ASSERT_TRUE(stepUntil([&] { return ads->losesAsked > losesBefore; }, 180));
        ads->closeLose();
        ASSERT_TRUE(stepUntil([&] { return find("GuiContinue(Clone)") != nullptr; }, 10));
        ads->rewardedAvailable = false;
        step();
        ASSERT_FALSE(button("GuiContinue(Clone)", "btn_play_video")->activeSelf());
        ASSERT_FALSE(button("GuiContinue(Clone)", "btn_coins")->activeSelf());
        checkEveryShape();
        ads->answerLose = true;
    }
    struct Case {
        const char* name;
        bool video;
        int coins;
        bool coinsShown;
    };
    for (const Case& c :
         {Case{"video", true, 0, false}, Case{"coins", false, 100000, true}, Case{"both", true, 0, true}}) {
        SCOPED_TRACE(c.name);
        startScene("SceneIngame", c.coins);
        ads->rewardedAvailable = c.video;
        crashAt(300.0f);
        ASSERT_NE(find("GuiContinue(Clone)"), nullptr);
        ASSERT_EQ(button("GuiContinue(Clone)", "btn_play_video")->activeSelf(), c.video);
        ASSERT_EQ(button("GuiContinue(Clone)", "btn_coins")->activeSelf(), c.coinsShown);
        checkEveryShape();
    }
}

TEST_F(LayoutTest, GameOver) {
    endTheRun();
    ASSERT_NE(find("GuiGameOver(Clone)"), nullptr);
    checkEveryShape();
}

// The run's HUD in both input modes, with the magnet icon and the countdown showing.
TEST_F(LayoutTest, TheRunHudInBothInputModes) {
    for (const eInputMode mode : {eInputMode::gestures, eInputMode::buttons}) {
        SCOPED_TRACE(mode == eInputMode::buttons ? "buttons" : "gestures");
        Configuration::Instance().setInputMode(mode);
        startScene("SceneIngame");
        Game::Instance()->setPowerUp("Iman");
        Game::Instance()->getGuiHud()->getComponent<GuiHud>()->setCountDown();
        steps(70);  // the countdown shows its 3
        ASSERT_TRUE(button("GuiHud(Clone)", "IndicadorIman/Icon")->activeSelf());
        checkEveryShape();
    }
}

}  // namespace
}  // namespace screens_test
