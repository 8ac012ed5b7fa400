// Buttons that cannot act for want of coins look dimmed, and a tap on them still does what it always
// did: the purchase is tried and fails without a change.
#include "engine/mesh.h"
#include "screens/DimmedLook.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

class DimmedButtonsTest : public ScreensTest {
protected:
    bool dimmed(engine::Object* buttonObject) {
        EXPECT_NE(buttonObject, nullptr);
        const auto* look = buttonObject ? buttonObject->getComponent<DimmedLook>() : nullptr;
        EXPECT_NE(look, nullptr);
        return look && look->dimmed();
    }
    engine::Vec4 faceColour(engine::Object* buttonObject) {
        return buttonObject->findChild("Face")->getComponent<engine::MeshRenderer>()->color();
    }
};

TEST_F(DimmedButtonsTest, BuyingASkaterWithTooFewCoinsLooksDimmedAndStillFailsQuietly) {
    startScene("SceneSkaterSelection");
    tap(button("GuiSkaterSelection(Clone)", "btn_next"));  // the second skater is locked
    engine::Object* buy = button("GuiSkaterSelection(Clone)", "Locked/btn_buy");
    EXPECT_TRUE(dimmed(buy));
    const engine::Vec4 dimmedFace = faceColour(buy);
    tap(buy);
    EXPECT_TRUE(button("GuiSkaterSelection(Clone)", "Locked")->activeSelf());
    EXPECT_TRUE(dimmed(buy));

    Market::Store::Instance()->GiveCoins(1000000.0f);
    tap(button("GuiSkaterSelection(Clone)", "btn_prev"));
    tap(button("GuiSkaterSelection(Clone)", "btn_next"));
    EXPECT_FALSE(dimmed(buy));
    EXPECT_NE(faceColour(buy), dimmedFace);
    tap(buy);
    EXPECT_TRUE(button("GuiSkaterSelection(Clone)", "btn_play")->activeSelf());
}

TEST_F(DimmedButtonsTest, AnUpgradeLooksDimmedWhileItsNextLevelCostsMoreThanTheStock) {
    startScene("SceneStore");
    step();  // the screen starts
    engine::Object* magnet = button("GuiStore(Clone)", "Cards/MagnetCard/btn_buyIman");
    engine::Object* multiplier = button("GuiStore(Clone)", "Cards/MultiplierCard/btn_buyMultiplicador");
    EXPECT_TRUE(dimmed(magnet));
    EXPECT_TRUE(dimmed(multiplier));
    tap(magnet);
    EXPECT_LT(savedTicketQuantity("iman"), 1);  // nothing bought
    EXPECT_TRUE(dimmed(magnet));

    Market::Store::Instance()->GiveCoins(1000000.0f);
    tap(magnet);
    EXPECT_FALSE(dimmed(magnet));
    EXPECT_FALSE(dimmed(multiplier));  // both bars are redrawn after a purchase
    for (int i = 0; i < 4; ++i) tap(magnet);
    EXPECT_TRUE(button("GuiStore(Clone)", "Cards/MagnetCard/btn_buyIman/Maxed")->activeSelf());
    EXPECT_FALSE(dimmed(magnet));  // at the top level the mark shows, not a dimmed button
}

}  // namespace
}  // namespace screens_test
