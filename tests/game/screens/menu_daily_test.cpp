// The main menu's daily street button on the real scene: it starts a daily attempt at today's street
// once the street is certified, and its line says what there is to beat.
#include "daily/DailyStreet.h"
#include "engine/files.h"
#include "engine/text.h"
#include "layout_check.h"
#include "screens/DimmedLook.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// Opens the main menu with today pinned to this date, so the seed and the stored best belong to a
// known day whatever the clock says. openMenu sets the day in the hook it hands to start and then
// runs the test's own preparation. The tests settle certification through assumeCertified instead
// of waiting for the real check, and read the result from the button's status line and its dimmed
// look.
constexpr const char* kDay = "2027-01-05";

class DailyButtonTest : public ScreensTest {
protected:
    Daily::DailyStreet& daily() { return Daily::DailyStreet::of(world); }
    // The day is set before beforeScene runs, so that hook can certify a seed for it. An empty
    // hook is skipped, because calling an empty std::function throws.
    void openMenu(const std::function<void()>& beforeScene = {}) {
        start("SceneMainMenu", [&] {
            daily().setToday(*Daily::Date::parse(kDay));
            if (beforeScene) beforeScene();
        });
        step();
        ASSERT_NE(find("GuiMainMenu(Clone)"), nullptr);
    }
    std::string status() {
        return button("GuiMainMenu(Clone)", "btn_daily/Status")->getComponent<engine::TextLabel>()->text();
    }
    bool dimmed() { return button("GuiMainMenu(Clone)", "btn_daily")->getComponent<DimmedLook>()->dimmed(); }
};

TEST_F(DailyButtonTest, TheStreetIsOfferedOnlyOnceCertifiedAndATapThenStartsADailyAttemptOnIt) {
    openMenu();
    ASSERT_FALSE(daily().certified()) << "the check has only begun";
    EXPECT_TRUE(dimmed());
    EXPECT_EQ(status(), "CHECKING TODAY'S STREET...");
    tap(button("GuiMainMenu(Clone)", "btn_daily"));
    step();
    EXPECT_EQ(world.sceneName(), "SceneMainMenu") << "a street not yet checked cannot be started";

    // The seed is taken from the day in force. The menu stays open, and one step is enough for its
    // button to follow.
    daily().assumeCertified(Daily::seedOf(daily().today()), "taken by the test");
    step();
    EXPECT_FALSE(dimmed()) << "the open menu follows the check";
    EXPECT_EQ(status(), "RIDE TODAY'S STREET") << "no attempt yet today";
    tap(button("GuiMainMenu(Clone)", "btn_daily"));
    step();
    EXPECT_EQ(world.sceneName(), "SceneIngame");
    ASSERT_NE(Game::Instance(), nullptr);
    // An ordinary run also plays in SceneIngame, so the scene name alone would not prove a daily
    // attempt.
    EXPECT_TRUE(Game::Instance()->isDailyAttempt());
}

// A long best (over 10 km, a thousand coins) still fits its button on every screen shape.
TEST_F(DailyButtonTest, TheLineShowsTheDaysBestDistanceAndCoinsAndFitsTheButton) {
    struct Case {
        int distance, coins;
        const char* line;
    };
    // The first case groups only the distance (1843 becomes 1,843, 57 stays as it is); the second
    // groups both numbers. Each pass opens the menu anew.
    for (const Case& c : {Case{1843, 57, "BEST 1,843 M  57 COINS"}, Case{12345, 1234, "BEST 12,345 M  1,234 COINS"}}) {
        SCOPED_TRACE(c.line);
        Daily::DailyRecording best;
        best.date = kDay;
        best.seed = Daily::seedOf(*Daily::Date::parse(kDay));
        best.script = "screen 1080 1920\n";
        // The first number, 4321, does not appear in the expected line, which shows distance and
        // coins alone.
        best.end = {4321, c.distance, c.coins};
        // Written before the menu opens, so the best is already on disk when the button makes its
        // line.
        ASSERT_TRUE(engine::Files::writeAllText(
            engine::Files::combine(world.files().persistentDataPath(), Daily::DailyStreet::kBestFile), best.toText()));
        openMenu([&] { daily().assumeCertified(best.seed, "taken by the test"); });
        EXPECT_EQ(status(), c.line);
        checkEveryShape(world, [this] { step(); });
    }
}

}  // namespace
}  // namespace screens_test
