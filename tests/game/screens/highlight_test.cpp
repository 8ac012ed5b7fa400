// Menus without a touch screen: the arrows (a gamepad's d-pad) move a highlight through a screen's
// buttons in their order, Confirm (the pad's A) presses the highlighted one, Cancel (B) goes back.
#include "screens/GuiScreen.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// The input of one frame with a single key down. The key's enum value is its index in keysHeld.
engine::FrameInput pressing(engine::Key key) {
    engine::FrameInput in;
    in.keysHeld[static_cast<int>(key)] = true;
    return in;
}

class HighlightTest : public ScreensTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void openMenu() {
        startScene("SceneMainMenu");
        step();
        ASSERT_NE(screen(), nullptr);
    }
    // Looked up on each call, because the menu is replaced when another screen opens; it is null
    // from then on.
    GuiScreen* screen() {
        engine::Object* menu = find("GuiMainMenu(Clone)");
        return menu ? menu->getComponent<GuiScreen>() : nullptr;
    }
    // One press and its release, as a player taps a key.
    void press(engine::Key key) {
        // The second, empty step releases the key. Without it the next press of the same key would
        // look like one long hold, which moves the highlight only once.
        step(pressing(key));
        step();
    }
    // Reads "none" both when the main menu is gone and when it has no highlight yet.
    std::string highlightedName() {
        engine::Object* h = screen() ? screen()->highlighted() : nullptr;
        return h ? h->name() : std::string("none");
    }
};

TEST_F(HighlightTest, TheArrowsWalkTheButtonsInTheirOrderBothWaysAndWrapAround) {
    openMenu();
    EXPECT_EQ(highlightedName(), "none") << "no highlight until a key asks for one";
    EXPECT_EQ(find("GuiHighlight(Clone)"), nullptr);
    press(engine::Key::Down);
    EXPECT_EQ(highlightedName(), "btn_play") << "the first key shows the first button";
    // The list starts after btn_play, which is already highlighted, and ends with it: seven moves
    // reach btn_tutorial and the eighth wraps around.
    const std::vector<std::string> order = {"btn_options", "btn_sound", "btn_rate",     "btn_leaderboard",
                                            "btn_share",   "btn_store", "btn_tutorial", "btn_play"};
    for (const std::string& expected : order) {
        press(engine::Key::Right);
        EXPECT_EQ(highlightedName(), expected);
    }
    // Up and Left both go backwards, as Down and Right both go forwards.
    press(engine::Key::Up);
    EXPECT_EQ(highlightedName(), "btn_tutorial") << "back past the first wraps to the last";
    press(engine::Key::Left);
    EXPECT_EQ(highlightedName(), "btn_store");
}

TEST_F(HighlightTest, AHeldArrowMovesOnceAndTheMarkerPointsDownAtTheButton) {
    openMenu();
    press(engine::Key::Down);
    // No release between these frames. If every frame counted, 30 moves over eight buttons would
    // end six further on, at btn_store, instead of at btn_options.
    for (int i = 0; i < 30; ++i) step(pressing(engine::Key::Down));
    EXPECT_EQ(highlightedName(), "btn_options") << "one press however long it is held";
    engine::Object* marker = find("GuiHighlight(Clone)");
    ASSERT_NE(marker, nullptr);
    const engine::Object* button = screen()->highlighted();
    // Both points are in screen pixels with y growing upwards, so the larger y is the higher one.
    const engine::Vec2 at = screenPointOf(marker), buttonAt = screenPointOf(button);
    EXPECT_GT(at.y, buttonAt.y) << "the marker points at the button from above";
    EXPECT_NEAR(at.x, buttonAt.x, 1.0f) << "even a button at the screen's edge keeps it on the screen";
}

TEST_F(HighlightTest, ConfirmPressesTheHighlightedButtonAndCancelIsTheBackKey) {
    openMenu();
    press(engine::Key::Down);
    // The first Down only shows the highlight on btn_play; this second one moves it to
    // btn_options.
    press(engine::Key::Down);
    ASSERT_EQ(highlightedName(), "btn_options");
    press(engine::Key::Confirm);
    // One more frame for the new screen to take the menu's place.
    step();
    ASSERT_NE(find("GuiOptions(Clone)"), nullptr) << "Confirm opened the options, as a tap would";
    EXPECT_EQ(find("GuiMainMenu(Clone)"), nullptr);
    press(engine::Key::Cancel);
    step();
    EXPECT_NE(find("GuiMainMenu(Clone)"), nullptr) << "Cancel went back to the main menu";
}

TEST_F(HighlightTest, ConfirmWithoutAHighlightOnlyShowsIt) {
    openMenu();
    // With nothing highlighted, Confirm acts like a first arrow key: it brings up the highlight
    // and presses nothing.
    press(engine::Key::Confirm);
    EXPECT_EQ(highlightedName(), "btn_play");
    EXPECT_EQ(world.sceneName(), "SceneMainMenu") << "nothing was pressed yet";
}

}  // namespace
}  // namespace screens_test
