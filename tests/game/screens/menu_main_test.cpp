// The main menu through its real scene: the first play through the tutorial, later plays through
// skater selection, the leaderboard with and without a sign-in or a network, rating, sharing, sound.
#include "core/MusicManager.h"
#include "engine/audio.h"
#include "platform/GameServicesManager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// A game-services layer that records what the menu asks of it and answers sign-ins as told.
class RecordingServices : public GameServices {
public:
    void Activate() override {}
    // Answers within the call: signedIn is set before done runs, so a callback that asks
    // IsAuthenticated sees the new outcome. A failed sign-in also ends an earlier one.
    void Authenticate(std::function<void(bool)> done) override {
        ++signIns;
        signedIn = signInSucceeds;
        done(signInSucceeds);
    }
    bool IsAuthenticated() const override { return signedIn; }
    void ShowLeaderboardUI() override { ++leaderboardsShown; }
    // Reports success without recording anything; these tests do not look at scores.
    void ReportScore(std::int32_t, const std::string&, std::function<void(bool)> done) override { done(true); }

    bool signInSucceeds = true;
    bool signedIn = false;
    int signIns = 0;
    int leaderboardsShown = 0;
};

class MainMenuTest : public ScreensTest {
protected:
    void openMenu() {
        startScene("SceneMainMenu");
        step();  // the loader's screen starts
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NE(menu(), nullptr);
    }
    engine::Object* menu() { return find("GuiMainMenu(Clone)"); }
    engine::Object* part(const std::string& path) { return button("GuiMainMenu(Clone)", path); }
    // Taps a button and lets a scene it asked for load and open its screen.
    void tapAndSettle(const std::string& path) {
        tap(part(path));
        step();
        step();
    }
    // The reference is taken before the move, since the unique_ptr is empty afterwards. The
    // manager then owns the layer, so the reference is good only while that layer stays installed.
    // Each call installs a new recorder with its counts at zero.
    RecordingServices& services() {
        auto recording = std::make_unique<RecordingServices>();
        RecordingServices& r = *recording;
        GameServicesManager::GetInstance()->setServices(std::move(recording));
        return r;
    }
};

TEST_F(MainMenuTest, TheFirstPlayGoesThroughTheTutorialAndSetsTheFlagTheNextOneToSkaterSelection) {
    openMenu();
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::mainmenu);
    // The path through the tutorial depends on this flag being unset.
    ASSERT_FALSE(Configuration::Instance().getTutorialShowed());

    tap(part("btn_play"));
    EXPECT_EQ(world.sceneName(), "SceneTutorial");
    // The flag is set by the tap on play, before the tutorial has been finished or skipped.
    EXPECT_TRUE(Configuration::Instance().getTutorialShowed());

    // Skipping the tutorial hands back to the main menu, and play now leads to skater selection.
    ASSERT_TRUE(stepUntil([&] { return find("GuiHudTutorial(Clone)") != nullptr; }, 10));
    step();
    tap(button("GuiHudTutorial(Clone)", "btn_skip"));
    ASSERT_TRUE(stepUntil([&] { return menu() != nullptr; }, 30));
    step();
    EXPECT_EQ(world.sceneName(), "SceneMainMenu");
    // The same button as before; only the flag has changed since.
    tapAndSettle("btn_play");
    EXPECT_EQ(world.sceneName(), "SceneSkaterSelection");
    EXPECT_NE(find("GuiSkaterSelection(Clone)"), nullptr);
}

TEST_F(MainMenuTest, TheTutorialButtonOpensTheTutorialWhateverTheFlag) {
    // With the flag set, play would lead to skater selection, so reaching the tutorial shows that
    // this button ignores it.
    Configuration::Instance().setTutorialShowed();
    openMenu();
    tap(part("btn_tutorial"));
    EXPECT_EQ(world.sceneName(), "SceneTutorial");
    EXPECT_TRUE(Configuration::Instance().getTutorialShowed());
}

TEST_F(MainMenuTest, TheBackKeyDoesNothingAndTheStoreOpensItsScene) {
    openMenu();
    pressBack();
    step();
    EXPECT_EQ(world.sceneName(), "SceneMainMenu");
    EXPECT_NE(menu(), nullptr);

    tapAndSettle("btn_store");
    EXPECT_EQ(world.sceneName(), "SceneStore");
    // Opening the store does not change the current-screen value, which the way back relies on.
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::mainmenu);
}

TEST_F(MainMenuTest, SoundMutesTheMusicAndAFreshMenuAfterOptionsShowsTheMark) {
    openMenu();
    auto* music = find("MusicManager")->getComponent<engine::AudioSource>();
    ASSERT_FALSE(part("Row/btn_sound/NoSound")->activeSelf());
    tap(part("Row/btn_sound"));
    EXPECT_FALSE(Configuration::Instance().getSound());
    EXPECT_TRUE(part("Row/btn_sound/NoSound")->activeSelf());
    // Muting shows as a volume of 0 on the music's source.
    EXPECT_EQ(music->volume(), 0.0f);

    tap(part("Row/btn_options"));
    step();
    // The old menu must be gone here; otherwise the check at the end could read the mark set by
    // the tap itself instead of one built from the stored setting.
    ASSERT_EQ(menu(), nullptr);
    tap(button("GuiOptions(Clone)", "btn_back"));
    step();
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(part("Row/btn_sound/NoSound")->activeSelf());
}

TEST_F(MainMenuTest, RatingAndTheLeaderboardNeedANetworkSharingDoesNot) {
    openMenu();
    // Installed after the menu has opened, so the counts cover only the taps that follow.
    RecordingServices& layer = services();
    world.platform().setNetworkReachable(false);
    tap(part("Row/btn_rate"));
    tap(part("Row/btn_leaderboard"));
    tap(part("Row/btn_share"));
    EXPECT_EQ(ads->ratesShown, 0);
    // Without a network the leaderboard button does not even try to sign in.
    EXPECT_EQ(layer.signIns, 0);
    EXPECT_EQ(layer.leaderboardsShown, 0);
    EXPECT_EQ(ads->sharesShown, 1);

    // The menu stays open while the network returns, so the button has to look at reachability
    // when it is tapped.
    world.platform().setNetworkReachable(true);
    tap(part("Row/btn_rate"));
    EXPECT_EQ(ads->ratesShown, 1);
}

// One row of the leaderboard table. connectedAfter is checked after the first tap, and
// shownOnSecondTap is what the second tap adds, not a total. In SignInSucceeds the first tap makes
// 1 sign-in and shows 0 boards, and the second brings the total to 0 + 1 = 1.
struct LeaderboardCase {
    const char* name;
    bool signedInBefore;
    bool signInSucceeds;
    int signInsOnFirstTap;
    int shownOnFirstTap;
    bool connectedAfter;
    int shownOnSecondTap;
};

class LeaderboardTest : public MainMenuTest, public ::testing::WithParamInterface<LeaderboardCase> {};

// Signed out, the first tap only signs in: its step still sees the old outcome. A second tap after a
// successful sign-in opens the leaderboard.
TEST_P(LeaderboardTest, TheButtonOpensTheBoardOrSignsInFirst) {
    const LeaderboardCase c = GetParam();
    openMenu();
    RecordingServices& layer = services();
    GameServicesManager* manager = GameServicesManager::GetInstance();
    // The starting state is reached through a real Connect whose answer is the wanted state, so
    // manager and layer agree on it.
    layer.signInSucceeds = c.signedInBefore;
    manager->Connect({});
    ASSERT_EQ(manager->isConnected(), c.signedInBefore);
    // The Connect above may have counted as a sign-in; the count restarts so that it covers the
    // button alone.
    layer.signIns = 0;
    layer.signInSucceeds = c.signInSucceeds;

    tap(part("Row/btn_leaderboard"));
    EXPECT_EQ(layer.signIns, c.signInsOnFirstTap);
    EXPECT_EQ(layer.leaderboardsShown, c.shownOnFirstTap);
    EXPECT_EQ(manager->isConnected(), c.connectedAfter);

    tap(part("Row/btn_leaderboard"));
    // leaderboardsShown is not reset between the taps, hence the sum.
    EXPECT_EQ(layer.leaderboardsShown, c.shownOnFirstTap + c.shownOnSecondTap);
}

// In SignInFails the second tap still finds no sign-in and shows no board. The row names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LeaderboardTest,
                         ::testing::Values(LeaderboardCase{"SignedIn", true, true, 0, 1, true, 1},
                                           LeaderboardCase{"SignInSucceeds", false, true, 1, 0, true, 1},
                                           LeaderboardCase{"SignInFails", false, false, 1, 0, false, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace screens_test
