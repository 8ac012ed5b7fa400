// The common tap scheme of the screens: a button acts when the finger lifts over it, wherever the
// touch began; every lifted finger counts; the back key runs each screen's own back action.
#include "engine/camera.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using engine::TouchPhase;

// Each test starts on the options screen, opened from the main menu with the gestures input mode
// set. The two input buttons and the sound button then serve as probes: a tap that got through
// shows up in Configuration, which the tests read back.
class ScreenInputTest : public ScreensTest {
protected:
    void SetUp() override {
        Configuration::Instance().setInputMode(eInputMode::gestures);
        startScene("SceneMainMenu");
        step();
        tap(button("GuiMainMenu(Clone)", "Row/btn_options"));
        step();
        ASSERT_NE(find("GuiOptions(Clone)"), nullptr);
    }
    engine::Object* part(const std::string& path) { return button("GuiOptions(Clone)", path); }
    engine::Vec2 at(const std::string& path) { return screenPointOf(part(path)); }
    eInputMode mode() { return Configuration::Instance().getInputMode(); }
};

TEST_F(ScreenInputTest, ATouchActsWhereItIsLiftedNotWhereItBeganAndNotWhileHeld) {
    step({{touch(0, TouchPhase::Began, at("btn_inputGestures"))}});
    step({{touch(0, TouchPhase::Moved, at("btn_inputButtons"))}});
    step({{touch(0, TouchPhase::Stationary, at("btn_inputButtons"))}});
    // The finger already rests on the other choice here, so a button acting on touch down, move or
    // hold would have changed the mode before the lift.
    EXPECT_EQ(mode(), eInputMode::gestures) << "a held finger does nothing";
    step({{touch(0, TouchPhase::Ended, at("btn_inputButtons"))}});
    EXPECT_EQ(mode(), eInputMode::buttons);

    // The mode is buttons by now, so the cancelled touch goes over the gestures choice: were it
    // taken for a tap, the mode would change back.
    step({{touch(0, TouchPhase::Began, at("btn_inputGestures"))}});
    step({{touch(0, TouchPhase::Canceled, at("btn_inputGestures"))}});
    EXPECT_EQ(mode(), eInputMode::buttons) << "a cancelled touch is not a tap";
}

TEST_F(ScreenInputTest, TwoFingersLiftedInOneFrameRunBothButtonsInTouchOrder) {
    step({{touch(0, TouchPhase::Began, at("btn_inputButtons")), touch(1, TouchPhase::Began, at("btn_sound"))}});
    step({{touch(0, TouchPhase::Ended, at("btn_inputButtons")), touch(1, TouchPhase::Ended, at("btn_sound"))}});
    EXPECT_EQ(mode(), eInputMode::buttons);
    EXPECT_FALSE(Configuration::Instance().getSound());

    // Two fingers on the two input choices: the later one in the list wins.
    step({{touch(3, TouchPhase::Ended, at("btn_inputButtons")), touch(2, TouchPhase::Ended, at("btn_inputGestures"))}});
    // Finger 3 stands first in the list and finger 2 last. Running them by finger number would end
    // on buttons, so gestures proves that list order decides.
    EXPECT_EQ(mode(), eInputMode::gestures);
}

TEST_F(ScreenInputTest, ATapOnNothingOrOnAPartThatIsNoButtonDoesNothing) {
    const bool sound = Configuration::Instance().getSound();
    step({{touch(0, TouchPhase::Ended, {5.0f, 960.0f})}});
    step({{touch(0, TouchPhase::Ended, screenPointOf(part("Title")))}});
    EXPECT_NE(find("GuiOptions(Clone)"), nullptr);
    EXPECT_EQ(mode(), eInputMode::gestures);
    EXPECT_EQ(Configuration::Instance().getSound(), sound);
}

TEST_F(ScreenInputTest, WithoutAnEnabledGuiCameraNoButtonWorksButTheBackKeyStillDoes) {
    // The point is taken while the camera is still enabled, so the touch lands where the button
    // was shown.
    const engine::Vec2 target = at("btn_inputButtons");
    engine::Camera::find(world, "Gui Camera")->setEnabled(false);
    step({{touch(0, TouchPhase::Ended, target)}});
    EXPECT_EQ(mode(), eInputMode::gestures);
    pressBack();
    step();
    EXPECT_EQ(find("GuiOptions(Clone)"), nullptr);
}

// The options screen's back key goes back by the screen it was opened from, like its back button.
class OptionsBackKeyTest : public ScreensTest, public ::testing::WithParamInterface<bool> {};

// With true the options are opened by pausing a run, with false by crashing at 20 and tapping the
// config button of the game over screen.
TEST_P(OptionsBackKeyTest, FromThePausedRunResumesAndFromGameOverReopensGameOver) {
    const bool fromRun = GetParam();
    startScene("SceneIngame");
    if (fromRun) {
        Game::Instance()->setInPause();
    } else {
        crashAt(20.0f);
        tap(button("GuiGameOver(Clone)", "Row/btn_config"));
    }
    step();
    ASSERT_NE(find("GuiOptions(Clone)"), nullptr);
    pressBack();
    step();
    EXPECT_EQ(find("GuiOptions(Clone)"), nullptr);
    // Game over must be there exactly when the options were opened from it; after a paused run its
    // presence would be an error.
    EXPECT_EQ(find("GuiGameOver(Clone)") != nullptr, !fromRun);
    // Checked for both callers: a resumed run must not stay frozen by the pause.
    EXPECT_EQ(world.timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Callers, OptionsBackKeyTest, ::testing::Bool());

}  // namespace
}  // namespace screens_test
