// Menus without a touch screen: the arrows (a gamepad's d-pad) move a highlight to the button they
// point at on the screen, Confirm (the pad's A) presses the highlighted one, Cancel (B) goes back.
#include <utility>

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

TEST_F(HighlightTest, TheArrowsGoToTheButtonTheyPointAtAndStopAtTheEdges) {
    openMenu();
    EXPECT_EQ(highlightedName(), "none") << "no highlight until a key asks for one";
    EXPECT_EQ(find("GuiHighlight(Clone)"), nullptr);
    press(engine::Key::Down);
    EXPECT_EQ(highlightedName(), "btn_play") << "the first key shows the first button";
    using engine::Key;
    const std::vector<std::pair<Key, std::string>> walk = {
        {Key::Up, "btn_play"},            // nothing above the top button
        {Key::Right, "btn_play"},         // nor beside it
        {Key::Down, "btn_daily"},         // DAILY STREET, right under PLAY
        {Key::Down, "btn_store"},         // the pair under it: UPGRADES on the left
        {Key::Right, "btn_tutorial"},     // HOW TO PLAY beside it
        {Key::Right, "btn_tutorial"},     // the pair's end
        {Key::Down, "btn_share"},         // the round button under it in the row along the bottom
        {Key::Right, "btn_sound"},        // the speaker at the bottom right
        {Key::Right, "btn_sound"},        // the row's end
        {Key::Up, "btn_tutorial"},        // back up to the pair
        {Key::Left, "btn_store"},         // across it
        {Key::Left, "btn_store"},         // and its other end
        {Key::Down, "btn_leaderboard"},   // the round button under UPGRADES
        {Key::Left, "btn_options"},       // the gear at the bottom left
        {Key::Left, "btn_options"},       // the row's end
        {Key::Down, "btn_options"},       // the screen's bottom
        {Key::Right, "btn_leaderboard"},  // along the row
        {Key::Right, "btn_rate"},         // to its middle
        {Key::Up, "btn_store"},           // the pair above: of its two as near, the left one
        {Key::Up, "btn_daily"},           // and up
        {Key::Up, "btn_play"},            // to the top
    };
    for (const auto& [key, expected] : walk) {
        const std::string from = highlightedName();
        press(key);
        EXPECT_EQ(highlightedName(), expected) << "from " << from;
    }
}

TEST_F(HighlightTest, AHeldArrowMovesOnceAndTheMarkerPointsDownAtTheButton) {
    openMenu();
    press(engine::Key::Down);
    press(engine::Key::Down);
    press(engine::Key::Down);
    press(engine::Key::Down);
    ASSERT_EQ(highlightedName(), "btn_leaderboard");
    for (int i = 0; i < 30; ++i) step(pressing(engine::Key::Right));
    EXPECT_EQ(highlightedName(), "btn_rate") << "one press however long it is held";
    step();
    press(engine::Key::Left);
    press(engine::Key::Left);
    ASSERT_EQ(highlightedName(), "btn_options");
    engine::Object* marker = find("GuiHighlight(Clone)");
    ASSERT_NE(marker, nullptr);
    const engine::Object* button = screen()->highlighted();
    const engine::Vec2 at = screenPointOf(marker), buttonAt = screenPointOf(button);
    EXPECT_GT(at.y, buttonAt.y) << "the marker points at the button from above";
    EXPECT_NEAR(at.x, buttonAt.x, 1.0f) << "even a button at the screen's edge keeps it on the screen";
}

TEST_F(HighlightTest, ConfirmPressesTheHighlightedButtonAndCancelIsTheBackKey) {
    openMenu();
    for (engine::Key key : {engine::Key::Down, engine::Key::Down, engine::Key::Down, engine::Key::Down,
                            engine::Key::Left, engine::Key::Left})
        press(key);
    ASSERT_EQ(highlightedName(), "btn_options");
    press(engine::Key::Confirm);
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
