// The end of a run through the real run scene: the crash, the Lose moment, the continue offer and
// the game-over screen, tapped where the GUI camera shows their buttons.
#include "engine/audio.h"
#include "engine/text.h"
#include "screens/CountDownContinue.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// Drives the real run scene to a crash and reads the result from the live objects: which screen is
// up, what its labels say, how many coins were saved. A test first starts the scene, then sets the
// video availability and the run's coins, and only then crashes, because the crash decides between
// the continue offer and game over. The offer and the game-over screen are looked up by name at
// each call, so a null result means that the screen is not there at that moment. Two derived
// fixtures run the same path over tables of cases.
class EndOfRunTest : public ScreensTest {
protected:
    engine::Object* offer() { return find("GuiContinue(Clone)"); }
    engine::Object* gameOver() { return find("GuiGameOver(Clone)"); }
    std::string labelOf(const std::string& screen, const std::string& path) {
        engine::Object* o = button(screen, path);
        return o ? o->getComponent<engine::TextLabel>()->text() : "<none>";
    }
};

TEST_F(EndOfRunTest, ACrashWithoutCoinsOrVideoEndsOnGameOverWithTheRunsNumbersAndSavesItsCoinsOnce) {
    startScene("SceneIngame", 0);
    // A negative saved amount counts as zero, so the sums below start from a real number of coins.
    const double before = savedCoins() < 0 ? 0 : savedCoins();
    Game* game = Game::Instance();
    // More than 999 coins, so the labels have to show the thousands separator.
    for (int i = 0; i < 1234; ++i) game->addCoin();
    crashAt(123.0f);

    ASSERT_EQ(offer(), nullptr);
    ASSERT_NE(gameOver(), nullptr);
    EXPECT_EQ(labelOf("GuiGameOver(Clone)", "Stats/RunCoins/Value"), "1,234");
    // Distance and score can be compared with a plain to_string because a crash near 123 m stays
    // below 1,000, where no separator is needed.
    EXPECT_EQ(labelOf("GuiGameOver(Clone)", "Stats/Distance/Value"), std::to_string(game->getScore()));
    EXPECT_EQ(labelOf("GuiGameOver(Clone)", "Stats/Score/Value"), std::to_string(game->getScore()));
    // The best is measured in coins, not metres: it shows the 1,234 collected and not the distance
    // of about 123.
    EXPECT_EQ(labelOf("GuiGameOver(Clone)", "Stats/Best/Value"), "1,234");
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::gameover);
    EXPECT_DOUBLE_EQ(savedCoins(), before + 1234);

    // Options and back: the game-over screen again, the same numbers, nothing saved a second time.
    tap(button("GuiGameOver(Clone)", "Row/btn_config"));
    step();
    ASSERT_NE(find("GuiOptions(Clone)"), nullptr);
    EXPECT_EQ(gameOver(), nullptr);
    EXPECT_FALSE(button("GuiOptions(Clone)", "btn_menu")->activeSelf());
    tap(button("GuiOptions(Clone)", "btn_back"));
    step();
    ASSERT_NE(gameOver(), nullptr);
    EXPECT_EQ(labelOf("GuiGameOver(Clone)", "Stats/RunCoins/Value"), "1,234");
    EXPECT_DOUBLE_EQ(savedCoins(), before + 1234);
}

TEST_F(EndOfRunTest, RetryStartsTheNewRunThreeTenthsOfASecondAfterTheTap) {
    startScene("SceneIngame");
    crashAt(80.0f);
    ASSERT_NE(gameOver(), nullptr);
    tap(button("GuiGameOver(Clone)", "btn_retry"));
    // 0.25 s is still short of the 0.3 s delay; the further 0.1 s below makes 0.35 s and passes
    // it.
    stepSeconds(0.25f);
    EXPECT_NE(gameOver(), nullptr);
    // A score above 70 is still the old run that crashed at 80 m; below 5 can only be a fresh one.
    EXPECT_GT(Game::Instance()->getScore(), 70);
    stepSeconds(0.1f);
    EXPECT_EQ(gameOver(), nullptr);
    EXPECT_LT(Game::Instance()->getScore(), 5);
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::ingame);
}

TEST_F(EndOfRunTest, GameOverBackKeyAndMenuButtonGoToTheMainMenuScene) {
    for (bool byKey : {true, false}) {
        startScene("SceneIngame");
        crashAt(30.0f);
        ASSERT_NE(gameOver(), nullptr);
        if (byKey)
            pressBack();
        else
            tap(button("GuiGameOver(Clone)", "Row/btn_menu"));
        EXPECT_EQ(world.sceneName(), "SceneMainMenu") << (byKey ? "back key" : "menu button");
    }
}

// One row of the table: the first two fields set up the player's means, the other four are what
// the offer must show. A hidden button's x is checked as well: with a video alone, the video
// button moves to 0 while the hidden coins button stays at -1.4.
struct Layout {
    bool video;
    bool canPay;
    bool coinsShown;
    bool videoShown;
    float coinsX;
    float videoX;
};

class ContinueLayoutTest : public EndOfRunTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(ContinueLayoutTest, OfferButtonsShowByWhatThePlayerCanDoAndALoneOneIsCentred) {
    const Layout l = GetParam();
    // At 55 m a continue costs 5 coins.
    startScene("SceneIngame", l.canPay ? 5 : 4);
    ads->rewardedAvailable = l.video;
    // Without a way to pay the run would end at once; let the offer open anyway, as when the video
    // stopped being available after the run decided.
    if (!l.video && !l.canPay) ads->rewardedAvailable = true;
    crashAt(55.0f);
    // This changes something only in the row with neither way to pay, where the video was switched
    // on just to get the offer open.
    ads->rewardedAvailable = l.video;
    // The open offer was built while a video was available, so it is replaced by a new one that
    // starts with neither way to pay.
    if (!l.video && !l.canPay) {
        world.destroy(offer());
        step();
        world.instantiate(engine::TemplateRef{"GuiContinue"});
        step();
    }
    ASSERT_NE(offer(), nullptr);
    engine::Object* coins = button("GuiContinue(Clone)", "btn_coins");
    engine::Object* video = button("GuiContinue(Clone)", "btn_play_video");
    EXPECT_EQ(coins->activeSelf(), l.coinsShown);
    EXPECT_EQ(video->activeSelf(), l.videoShown);
    EXPECT_FLOAT_EQ(coins->localPosition().x, l.coinsX);
    EXPECT_FLOAT_EQ(video->localPosition().x, l.videoX);
    EXPECT_TRUE(button("GuiContinue(Clone)", "btn_skip")->activeSelf());
    EXPECT_EQ(labelOf("GuiContinue(Clone)", "btn_coins/Price"), "5");
    EXPECT_EQ(labelOf("GuiContinue(Clone)", "Total/CoinsTotal"), std::to_string(l.canPay ? 5 : 4));
}

INSTANTIATE_TEST_SUITE_P(Cases, ContinueLayoutTest,
                         ::testing::Values(Layout{true, true, true, true, -1.4f, 1.4f},
                                           Layout{true, false, false, true, -1.4f, 0.0f},
                                           Layout{false, true, true, false, 0.0f, 1.4f},
                                           Layout{false, false, false, false, -1.4f, 1.4f}));

TEST_F(EndOfRunTest, PayingExactlyTheAvailableCoinsContinuesHalfASecondLaterWithTheCountdownStopped) {
    startScene("SceneIngame", 5);
    crashAt(55.0f);
    ASSERT_NE(offer(), nullptr);
    // The pointer belongs to the offer, so it may be read only while the offer exists; the check
    // after the tap asserts that first.
    auto* countdown = button("GuiContinue(Clone)", "Countdown")->getComponent<CountDownContinue>();
    // Lets the count drop below its starting 10, so a countdown that was reset by the tap would
    // not pass for a stopped one.
    stepSeconds(2.5f);
    const int shown = countdown->count();
    EXPECT_LT(shown, 10);

    tap(button("GuiContinue(Clone)", "btn_coins"));
    stepSeconds(0.4f);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(countdown->count(), shown);
    // 0.4 s and 0.15 s make 0.55 s, just past the half second.
    stepSeconds(0.15f);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(gameOver(), nullptr);
    EXPECT_EQ(Game::Instance()->getTotalScore(), Game::Instance()->getCoinsCount()) << "all 5 coins paid";
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(EndOfRunTest, ARewardedVideoThatClosesWithAnyResultGrantsTheContinue) {
    for (bool completed : {true, false}) {
        startScene("SceneIngame");
        ads->rewardedAvailable = true;
        crashAt(200.0f);
        ASSERT_NE(offer(), nullptr);
        // The counter runs on over both passes of the loop, so the test compares it with its value
        // before the tap.
        const int shown = ads->rewardedShown;
        tap(button("GuiContinue(Clone)", "btn_play_video"));
        EXPECT_EQ(ads->rewardedShown, shown + 1);
        stepSeconds(1.0f);
        ASSERT_NE(offer(), nullptr) << "the countdown runs while the video plays";
        ads->closeRewarded(completed);
        stepSeconds(0.6f);
        EXPECT_EQ(offer(), nullptr);
        EXPECT_EQ(gameOver(), nullptr);
        // The continued run keeps its distance: it crashed at 200 m, and a restarted one would be
        // near 0.
        EXPECT_GE(Game::Instance()->getScore(), 199);
        EXPECT_EQ(Game::Instance()->getTotalScore(), Game::Instance()->getCoinsCount()) << "a video costs nothing";
    }
}

TEST_F(EndOfRunTest, SkipBackKeyAndTheCountdownsEndEachEndTheRunOnce) {
    for (int way = 0; way < 3; ++way) {
        startScene("SceneIngame");
        ads->rewardedAvailable = true;
        // Read anew in each pass, because the pass before has already saved its own coin.
        const double before = savedCoins() < 0 ? 0 : savedCoins();
        Game::Instance()->addCoin();
        crashAt(40.0f);
        ASSERT_NE(offer(), nullptr);
        std::vector<int> numbers;
        auto* countdown = button("GuiContinue(Clone)", "Countdown")->getComponent<CountDownContinue>();
        if (way == 0) {
            tap(button("GuiContinue(Clone)", "btn_skip"));
        } else if (way == 1) {
            pressBack();
        } else {
            numbers.push_back(countdown->count());
            while (offer() && numbers.size() < 20) {
                step();
                // The offer is checked again after the step, since that step may have removed it
                // and its countdown with it. Only changes are recorded, so a number shown for many
                // frames appears once.
                if (offer() && numbers.back() != countdown->count()) numbers.push_back(countdown->count());
            }
            EXPECT_EQ(numbers, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
        }
        step();
        EXPECT_EQ(offer(), nullptr) << way;
        EXPECT_NE(gameOver(), nullptr) << way;
        EXPECT_DOUBLE_EQ(savedCoins(), before + 1) << way;
    }
}

TEST_F(EndOfRunTest, TheCountdownsLastNumberIsFollowedByGameOverWithinAFrame) {
    startScene("SceneIngame");
    ads->rewardedAvailable = true;
    crashAt(40.0f);
    auto* countdown = button("GuiContinue(Clone)", "Countdown")->getComponent<CountDownContinue>();
    // 11 * 60 is 660 steps, 60 for each of the eleven numbers from 10 down to 0.
    ASSERT_TRUE(stepUntil([&] { return countdown->getFinish(); }, 11 * 60));
    // Read before the next step, which replaces the offer with the game-over screen.
    EXPECT_EQ(button("GuiContinue(Clone)", "Countdown/Number")->getComponent<engine::TextLabel>()->text(), "0");
    step();
    EXPECT_NE(gameOver(), nullptr);
}

struct BestCase {
    int bestBefore;  // the stored best score
    int coins;       // the run's coins
    bool newBest;
};

class NewBestTest : public EndOfRunTest, public testing::WithParamInterface<BestCase> {
protected:
    // Counts over the whole log and not just the last frame, so a second fanfare at any later time
    // would still raise the result to 2.
    int fanfares() {
        int n = 0;
        for (const engine::AudioEvent& e : world.system<engine::AudioSystem>()->log())
            n += e.kind == engine::AudioEventKind::Play && e.clipPath == "audio/sfx/new_best.wav";
        return n;
    }
};

// The run's coins count up on a figure of their own while the labels hold their numbers from the
// first frame; a run that beat the best gets the banner and the fanfare once the count is done.
TEST_P(NewBestTest, TheCoinsCountUpAndOnlyABetterRunGetsTheBannerAndTheFanfare) {
    const BestCase c = GetParam();
    startScene("SceneIngame", 0);
    // The best has to be stored before the crash, as the finished run is compared with it.
    Configuration::Instance().reportScore(c.bestBefore);
    Game* game = Game::Instance();
    for (int i = 0; i < c.coins; ++i) game->addCoin();
    crashAt(50.0f);
    ASSERT_NE(gameOver(), nullptr);
    engine::Object* banner = button("GuiGameOver(Clone)", "Stats/NewBest");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(labelOf("GuiGameOver(Clone)", "Stats/RunCoins/Value"), std::to_string(c.coins));
    // stoi stops at the first character that is not a digit, so the cases keep to coin counts
    // below 1,000: "1,234" would be read as 1.
    const int early = std::stoi(labelOf("GuiGameOver(Clone)", "CoinsCountUp/Value"));
    EXPECT_LT(early, c.coins) << "the count starts low";
    EXPECT_FALSE(banner->activeSelf());
    // Thirty steps land in the middle of the count, strictly between the early and the final
    // number; the next thirty finish it.
    steps(30);
    const int half = std::stoi(labelOf("GuiGameOver(Clone)", "CoinsCountUp/Value"));
    EXPECT_GT(half, early);
    EXPECT_LT(half, c.coins);
    EXPECT_EQ(fanfares(), 0);
    steps(30);
    EXPECT_EQ(labelOf("GuiGameOver(Clone)", "CoinsCountUp/Value"), std::to_string(c.coins));
    EXPECT_EQ(labelOf("GuiGameOver(Clone)", "Stats/RunCoins/Value"), std::to_string(c.coins));
    EXPECT_EQ(banner->activeSelf(), c.newBest);
    EXPECT_EQ(fanfares(), c.newBest ? 1 : 0);
    steps(60);
    EXPECT_EQ(fanfares(), c.newBest ? 1 : 0) << "the fanfare plays once";
}

// The cases sit on both sides of the limit: 41 coins beat a best of 40, but equalling a best of 41
// is not a new best.
INSTANTIATE_TEST_SUITE_P(Cases, NewBestTest,
                         testing::Values(BestCase{0, 41, true}, BestCase{40, 41, true}, BestCase{41, 41, false},
                                         BestCase{90, 41, false}));

}  // namespace
}  // namespace screens_test
