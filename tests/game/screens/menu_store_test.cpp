// The upgrade store through its real scene: the level bars after each purchase up to the top level,
// a purchase without enough coins, and the way back to the screen it was opened from.
#include "engine/text.h"
#include "market/TicketPowerUpUpgrade.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// Buys upgrades by tapping the store's cards and follows each purchase through the coin label, the
// segments, the price label and the saved ticket. Upgrade joins a ticket id to the object paths of
// its card and button, so the same helpers serve both upgrades. A price is read from the ticket
// before the tap, because a purchase raises the level and can change the price. The back tests
// enter through another screen, since the store leaves the current-screen value alone and that
// value decides where back leads.
struct Upgrade {
    const char* id;
    const char* card;
    const char* button;
};
// The id finds the ticket in the store and its saved quantity, so it must match the store's own
// spelling.
constexpr Upgrade kMagnet{"iman", "Cards/MagnetCard", "Cards/MagnetCard/btn_buyIman"};
constexpr Upgrade kMultiplier{"multiplicador", "Cards/MultiplierCard", "Cards/MultiplierCard/btn_buyMultiplicador"};

class StoreScreenTest : public ScreensTest {
protected:
    void openStore(int coins = 0) {
        startScene("SceneStore", coins);
        step();  // the loader's screen starts
        ASSERT_NE(find("GuiStore(Clone)"), nullptr);
    }
    engine::Object* part(const std::string& path) { return button("GuiStore(Clone)", path); }
    std::string text(const std::string& path) { return part(path)->getComponent<engine::TextLabel>()->text(); }
    std::string coins() { return text("TopBar/CoinStock/Value"); }
    Market::TicketPowerUpUpgrade* ticket(const Upgrade& u) {
        return Market::Store::Instance()->FindPowerUpUpgradeTicket(u.id);
    }
    // Expected numbers go through the platform's formatter, so they carry the same grouping as the
    // labels.
    std::string format(double n) { return world.platform().formatN0(n); }

    // What the bar shows: lit segments in level order, the top-level mark and the price label.
    void expectBar(const Upgrade& u, int level, const std::string& price) {
        // At level 3, Level0 to Level2 are lit and Level3 and Level4 are dark; level 0 lights none
        // and level 5 all five.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(part(std::string(u.card) + "/Segments/Level" + std::to_string(i))->activeSelf(), i < level)
                << u.id << " segment " << i << " at level " << level;
        EXPECT_EQ(part(std::string(u.button) + "/Maxed")->activeSelf(), level == 5) << u.id << " level " << level;
        EXPECT_EQ(text(std::string(u.button) + "/Price/Value"), price) << u.id << " level " << level;
    }
};

TEST_F(StoreScreenTest, AFreshInstallationShowsNoLevelAndTheFirstPrices) {
    openStore();
    EXPECT_EQ(coins(), "0");
    expectBar(kMagnet, 0, format(ticket(kMagnet)->Price()));
    expectBar(kMultiplier, 0, format(ticket(kMultiplier)->Price()));
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::mainmenu) << "the store leaves the current screen alone";
}

// The parameter picks the upgrade to buy: true for the magnet, false for the multiplier.
class StoreUpgradeTest : public StoreScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StoreUpgradeTest, EachPurchaseLightsOneMoreSegmentUpToTheTopLevelAndNoFurther) {
    const Upgrade& bought = GetParam() ? kMagnet : kMultiplier;
    const Upgrade& other = GetParam() ? kMultiplier : kMagnet;
    // Has to cover all five prices together, or a later purchase would be refused for lack of
    // coins.
    openStore(100000);
    double stock = 100000;
    for (int level = 1; level <= 5; ++level) {
        // Read before the tap: afterwards the ticket gives the price of the next level.
        const int price = ticket(bought)->Price();
        ASSERT_GT(price, 0);
        tap(part(bought.button));
        stock -= price;
        EXPECT_EQ(coins(), format(stock));
        // At level 5 there is nothing left to buy and the label shows "0"; the ticket's price is
        // not asked for.
        const std::string next = level < 5 ? format(ticket(bought)->Price()) : "0";
        expectBar(bought, level, next);
        // The saved quantity is compared after each purchase, so a save made only at the end would
        // not pass.
        EXPECT_DOUBLE_EQ(savedTicketQuantity(bought.id), level);
    }
    // A sixth tap, with the top level reached: it must neither raise the quantity nor take coins.
    tap(part(bought.button));
    EXPECT_EQ(ticket(bought)->Quantity(), 5.0f);
    EXPECT_EQ(coins(), format(stock));
    expectBar(bought, 5, "0");
    // The upgrade not bought must still stand at level 0 with its first price.
    expectBar(other, 0, format(ticket(other)->Price()));
}

INSTANTIATE_TEST_SUITE_P(Upgrades, StoreUpgradeTest, ::testing::Bool(),
                         [](const auto& testCase) { return std::string(testCase.param ? "Magnet" : "Multiplier"); });

TEST_F(StoreScreenTest, AnUpgradeAtLevelFourWithExactlyItsPriceReachesTheTopLevel) {
    openStore();
    // Set before the price is read, so that the price is the one for the step from level 4 to
    // level 5.
    ticket(kMagnet)->setQuantity(4);
    const int price = ticket(kMagnet)->Price();
    // The limit case: a stock equal to the price is enough and leaves 0.
    Market::Store::Instance()->GiveCoins(static_cast<float>(price));
    tap(part(kMagnet.button));
    EXPECT_EQ(coins(), "0");
    expectBar(kMagnet, 5, "0");
}

TEST_F(StoreScreenTest, APurchaseWithoutEnoughCoinsChangesNothing) {
    openStore();
    const int price = ticket(kMultiplier)->Price();
    // One coin below the limit, where the purchase must be refused.
    Market::Store::Instance()->GiveCoins(static_cast<float>(price - 1));
    tap(part(kMultiplier.button));
    EXPECT_EQ(ticket(kMultiplier)->Quantity(), 0.0f);
    EXPECT_EQ(coins(), format(price - 1));
    expectBar(kMultiplier, 0, format(price));
}

// One way into the store and one way out of it; goesTo is the scene expected right after leaving.
struct BackCase {
    const char* name;
    eScene openedFrom;
    bool byKey;
    const char* goesTo;
};

class StoreBackTest : public StoreScreenTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(StoreBackTest, BackReturnsToTheScreenTheStoreWasOpenedFrom) {
    const BackCase c = GetParam();
    // The store is opened by the caller's own button, so the current-screen value is the one that
    // caller really leaves behind.
    if (c.openedFrom == eScene::skaterselection) {
        startScene("SceneSkaterSelection");
        step();
        tap(button("GuiSkaterSelection(Clone)", "btn_store"));
    } else {
        startScene("SceneMainMenu");
        step();
        tap(button("GuiMainMenu(Clone)", "btn_store"));
    }
    ASSERT_EQ(world.sceneName(), "SceneStore");
    step();
    step();
    // The key and the button on the screen must lead to the same place.
    if (c.byKey)
        pressBack();
    else
        tap(part("TopBar/btn_back"));
    EXPECT_EQ(world.sceneName(), c.goesTo);
}

// Both callers are paired with both ways out, so a fixed destination would fail two of the four
// rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBackTest,
    ::testing::Values(BackCase{"SelectionByButton", eScene::skaterselection, false, "SceneSkaterSelection"},
                      BackCase{"SelectionByKey", eScene::skaterselection, true, "SceneSkaterSelection"},
                      BackCase{"MainMenuByButton", eScene::mainmenu, false, "SceneMainMenu"},
                      BackCase{"MainMenuByKey", eScene::mainmenu, true, "SceneMainMenu"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace screens_test
