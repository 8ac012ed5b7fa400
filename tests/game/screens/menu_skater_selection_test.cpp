// Skater selection through its real scene: the model shown, browsing to both ends, buying with
// enough coins, too few or an owned skater, and the skater kept when the player leaves.
#include "core/TemplatesList.h"
#include "engine/rigidbody.h"
#include "engine/text.h"
#include "market/TicketSkater.h"
#include "screens/GuiSkaterSelection.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// Browses and buys by tapping the selection screen, and compares the type on show, the type stored
// in Configuration and the model in the world. expectModelOf ties these to the catalogue's
// template and the store's ticket. The loops rely on the types running from 0 to this placeholder
// without a gap, one tap on next for each. After a browsing tap a step has to pass before the
// models are counted.
constexpr int kBlocked = static_cast<int>(eSkaterType::skaterBlocked);

class SkaterSelectionTest : public ScreensTest {
protected:
    void openSelection(int coins = 0) {
        startScene("SceneSkaterSelection", coins);
        step();  // the loader's screen starts
        ASSERT_NE(root(), nullptr);
    }
    // Null while another scene is up. screen() dereferences it, so that helper needs the selection
    // screen to be open.
    engine::Object* root() { return find("GuiSkaterSelection(Clone)"); }
    GuiSkaterSelection* screen() { return root()->getComponent<GuiSkaterSelection>(); }
    engine::Object* part(const std::string& path) { return button("GuiSkaterSelection(Clone)", path); }
    std::string text(const std::string& path) { return part(path)->getComponent<engine::TextLabel>()->text(); }
    // Looks at the whole chain of parents: a button under a hidden "Locked" counts as not shown
    // even if its own flag is on.
    bool shown(const std::string& path) { return part(path)->activeInHierarchy(); }
    int shownType() { return static_cast<int>(screen()->skaterType()); }
    int storedType() { return static_cast<int>(Configuration::Instance().getSkaterType()); }
    Market::TicketSkater* ticket(eSkaterType type) { return Market::Store::Instance()->FindSkaterTicket(type); }
    int skaterModels() {
        int n = 0;
        // A model that is being destroyed does not count, so only models that will stay are
        // compared with the expected one.
        for (Skater* s : world.findObjectsOfType<Skater>(true)) n += s->object().destroying() ? 0 : 1;
        return n;
    }

    // The model on show is the catalogue's skater of the type shown, posed and at rest; a type the
    // catalogue has no template for shows none.
    void expectModelOf(int type) {
        const auto* catalogue = find("TemplatesList")->getComponent<TemplatesList>();
        engine::Object* model = screen()->skaterModel();
        // Returns early, since the checks below dereference the model.
        if (catalogue->getSkater(static_cast<eSkaterType>(type)).empty()) {
            EXPECT_EQ(model, nullptr) << "type " << type;
            EXPECT_EQ(skaterModels(), 0);
            return;
        }
        ASSERT_NE(model, nullptr) << "type " << type;
        EXPECT_EQ(skaterModels(), 1) << "the previous model is gone";
        auto* skater = model->getComponent<Skater>();
        EXPECT_EQ(static_cast<int>(skater->_skaterType), type);
        EXPECT_FALSE(skater->enabled()) << "the model on show does not ride";
        EXPECT_NEAR(model->eulerAngles().y, GuiSkaterSelection::cModelYaw, 1e-3);
        // The names are read from the model and not from a list in the test, so label and model
        // cannot drift apart unnoticed.
        EXPECT_EQ(text("Name/First"), skater->_nombre);
        EXPECT_EQ(text("Name/Second"), skater->_nombre2);
        // A type without a ticket is accepted; where there is one, its name must match the
        // model's.
        if (const Market::TicketSkater* t = ticket(static_cast<eSkaterType>(type))) {
            EXPECT_EQ(t->Name(), skater->_nombre) << "the store sells the skater the screen shows";
        }
        // A model without a body passes. One with a body must be kinematic, or forces such as
        // gravity could move it while it is on show.
        if (auto* body = model->getComponent<engine::Rigidbody>()) {
            EXPECT_TRUE(body->isKinematic());
        }
    }
};

TEST_F(SkaterSelectionTest, AFreshInstallationOpensOnTheFirstSkaterOwnedAndReadyToPlay) {
    openSelection();
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::skaterselection);
    EXPECT_EQ(shownType(), 0);
    expectModelOf(0);
    EXPECT_EQ(text("Name/First"), "Nico");
    EXPECT_TRUE(shown("btn_play"));
    EXPECT_FALSE(shown("Locked"));
    EXPECT_FALSE(shown("Blocked"));
    EXPECT_EQ(text("TopBar/CoinStock/Value"), "0");

    tap(part("btn_play"));
    EXPECT_EQ(world.sceneName(), "SceneIngame");
}

TEST_F(SkaterSelectionTest, BrowsingStopsAtTheFirstSkaterAndAtTheBlockedPlaceholder) {
    openSelection();
    // Going back from type 0 must not wrap round to the placeholder or store another type.
    tap(part("btn_prev"));
    EXPECT_EQ(shownType(), 0);
    EXPECT_EQ(storedType(), 0);

    for (int type = 1; type <= kBlocked; ++type) {
        tap(part("btn_next"));
        step();  // the old model goes at the end of the frame
        ASSERT_EQ(shownType(), type);
        EXPECT_EQ(storedType(), type) << "stored at once, owned or not";
        expectModelOf(type);
        // A fresh installation owns only type 0, so none of the types browsed here can be played.
        EXPECT_FALSE(shown("btn_play")) << "type " << type;
        // Exactly one of the two panels shows: the lock for a skater on sale, the other for the
        // placeholder.
        EXPECT_EQ(shown("Locked"), type != kBlocked);
        EXPECT_EQ(shown("Blocked"), type == kBlocked);
        // The placeholder has no lock panel and so no price to compare.
        if (type != kBlocked) {
            EXPECT_EQ(text("Locked/btn_buy/Price/Value"),
                      world.platform().formatN0(ticket(static_cast<eSkaterType>(type))->getPrice()));
        }
    }
    // Another tap at the end must neither wrap round to type 0 nor go past the placeholder.
    tap(part("btn_next"));
    EXPECT_EQ(shownType(), kBlocked);
    EXPECT_TRUE(shown("Blocked"));
    EXPECT_FALSE(shown("btn_play"));
}

// The stock is given relative to the price, which is read from the ticket at run time, so the
// cases hold whatever the skater costs.
struct BuyCase {
    const char* name;
    int coinsOverPrice;  // the stock is the price plus this
    bool bought;
};

class SkaterBuyTest : public SkaterSelectionTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(SkaterBuyTest, TheBuyButtonBuysOnlyWhenTheCoinsSuffice) {
    const BuyCase c = GetParam();
    // Stored before the scene loads, so the screen opens on this skater without browsing.
    Configuration::Instance().setSkaterType(eSkaterType::skater1);
    startScene("SceneSkaterSelection");
    const int price = ticket(eSkaterType::skater1)->getPrice();
    ASSERT_GT(price, 0);
    const int stock = price + c.coinsOverPrice;
    // The price can be read only once the store exists, and the coins must be in before the step
    // that opens the screen, so that its label starts with the full stock.
    Market::Store::Instance()->GiveCoins(static_cast<float>(stock));
    step();
    ASSERT_EQ(shownType(), 1);
    EXPECT_EQ(text("TopBar/CoinStock/Value"), world.platform().formatN0(stock));

    tap(part("Locked/btn_buy"));
    // With a price p, ExactlyEnough leaves 0, OneCoinShort keeps p - 1 and MoreThanEnough leaves
    // 12345.
    const int left = c.bought ? stock - price : stock;
    EXPECT_EQ(text("TopBar/CoinStock/Value"), world.platform().formatN0(left));
    EXPECT_EQ(ticket(eSkaterType::skater1)->IsBought(), c.bought);
    EXPECT_EQ(shown("Locked"), !c.bought);
    EXPECT_EQ(shown("btn_play"), c.bought);
    // Coins and ticket are also checked in their saved form, since the labels alone would not show
    // that the purchase was stored.
    EXPECT_DOUBLE_EQ(savedCoins(), left);
    EXPECT_DOUBLE_EQ(savedTicketQuantity("S1"), c.bought ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkaterBuyTest,
                         ::testing::Values(BuyCase{"ExactlyEnough", 0, true}, BuyCase{"OneCoinShort", -1, false},
                                           BuyCase{"MoreThanEnough", 12345, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SkaterSelectionTest, BuyingAnOwnedSkaterOrThePlaceholderChangesNothing) {
    openSelection(5000);
    // Called directly because the button is hidden for an owned skater; the method itself has to
    // refuse.
    screen()->buySkater();
    EXPECT_EQ(Market::Store::Instance()->Coins(), 5000.0f);
    EXPECT_EQ(text("TopBar/CoinStock/Value"), "5,000");
    EXPECT_FALSE(shown("Locked/btn_buy")) << "the buy button goes with the lock";

    // Starting from type 0, kBlocked taps on next end on the placeholder.
    for (int i = 0; i < kBlocked; ++i) tap(part("btn_next"));
    ASSERT_EQ(shownType(), kBlocked);
    screen()->buySkater();
    EXPECT_EQ(Market::Store::Instance()->Coins(), 5000.0f);
    EXPECT_TRUE(shown("Blocked"));
}

// Leaving by back or by the store keeps the skater last shown, locked or not, for the next visit.
TEST_F(SkaterSelectionTest, TheSkaterShownIsKeptWhenThePlayerLeavesByBackOrByTheStore) {
    // Without the flag, play on the main menu would lead to the tutorial instead of back here.
    Configuration::Instance().setTutorialShowed();
    openSelection();
    tap(part("btn_next"));
    tap(part("btn_next"));
    ASSERT_EQ(shownType(), 2);
    pressBack();
    EXPECT_EQ(world.sceneName(), "SceneMainMenu");
    EXPECT_EQ(storedType(), 2);
    // One step for the new scene to load and one for its screen to open; the other pairs below
    // serve the same purpose.
    step();
    step();
    tap(button("GuiMainMenu(Clone)", "btn_play"));
    step();
    step();
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(shownType(), 2);
    EXPECT_TRUE(shown("Locked"));

    // Moves from 2 to 1, so the visit to the store is checked with a different type from the one
    // kept by the back key.
    tap(part("btn_prev"));
    tap(part("btn_store"));
    EXPECT_EQ(world.sceneName(), "SceneStore");
    EXPECT_EQ(storedType(), 1);
    step();
    step();
    tap(button("GuiStore(Clone)", "TopBar/btn_back"));
    EXPECT_EQ(world.sceneName(), "SceneSkaterSelection");
    step();
    step();
    EXPECT_EQ(shownType(), 1);
    expectModelOf(1);

    tap(part("TopBar/btn_back"));
    EXPECT_EQ(world.sceneName(), "SceneMainMenu");
}

TEST_F(SkaterSelectionTest, AStoredTypeThatNamesNoSkaterOpensOnTheFirstOne) {
    // Written straight to the preferences, before the screen opens and reads it.
    world.preferences().setInt("SkaterType", 42);
    // Has to exist before the screen opens, because the message about the bad value is logged on
    // the way.
    engine::LogCapture log;
    openSelection();
    EXPECT_EQ(shownType(), 0);
    EXPECT_TRUE(log.contains("42"));
    // Falling back to the first skater gives one that is owned, so the player can start at once.
    EXPECT_TRUE(shown("btn_play"));
}

}  // namespace
}  // namespace screens_test
