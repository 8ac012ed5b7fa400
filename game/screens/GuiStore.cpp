/*
 * Shows the coin stock and two upgrade bars, and turns taps into purchases. onStart draws the
 * sound mark, the coins and the bars, while buttons() ties each button object to its action. A
 * purchase passes through buyUpgrade, which then has the coins and both bars drawn again. Stock,
 * levels and prices are read from the shared store at each drawing, so the screen holds no copy
 * that could go stale.
 */
#include "screens/GuiStore.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "market/Configuration.h"
#include "market/Currency.h"
#include "market/Store.h"
#include "market/TicketPowerUpUpgrade.h"
#include "screens/DimmedLook.h"
#include "screens/SoundToggle.h"
#include "screens/UpgradeLevelBar.h"

void GuiStore::reflect(engine::TypeBuilder& t) {
    t.field("btn_sound", &GuiStore::btn_sound);
    t.field("noSound", &GuiStore::noSound);
    t.field("btn_back", &GuiStore::btn_back);
    t.field("btn_buyIman", &GuiStore::btn_buyIman);
    t.field("btn_buyMultiplicador", &GuiStore::btn_buyMultiplicador);
    t.field("_coins", &GuiStore::_coins);
}

void GuiStore::onStart() {
    showSound();
    showCoins();
    showUpgradeLevels();
}

std::vector<GuiScreen::Button> GuiStore::buttons() {
    return {{btn_back.get(), [this] { back(); }},
            {btn_sound.get(), [this] { changeSound(); }},
            {btn_buyMultiplicador.get(), [this] { buyUpgrade("multiplicador"); }},
            {btn_buyIman.get(), [this] { buyUpgrade("iman"); }}};
}

// Any scene value other than skaterselection leads to the main menu.
void GuiStore::back() {
    if (Configuration::Instance().getScene() == eScene::skaterselection)
        world().loadScene("SceneSkaterSelection");
    else
        world().loadScene("SceneMainMenu");
}

void GuiStore::showSound() {
    SoundToggle::show(noSound.get());
}

void GuiStore::changeSound() {
    SoundToggle::change(world(), noSound.get());
}

// Without a store or a coin currency the label reads as a stock of 0.
void GuiStore::showCoins() {
    Market::Store* store = Market::Store::Instance();
    Market::Currency* coin = store ? store->FindCoin() : nullptr;
    if (_coins) _coins->setText(world().platform().formatN0(coin ? coin->Stock() : 0.0));
}

// The store itself would sell further levels; this screen stops at the top level.
void GuiStore::buyUpgrade(std::string_view pId) {
    Market::Store* store = Market::Store::Instance();
    Market::TicketPowerUpUpgrade* ticket = store ? store->FindPowerUpUpgradeTicket(pId) : nullptr;
    if (!ticket) {
        engine::log::warning("upgrade store: the inventory has no upgrade " + std::string(pId));
        return;
    }
    // Quantity 4 still buys the fifth level; at 5 the store is not asked.
    if (ticket->Quantity() >= cTopLevel) return;
    store->buyPowerUp(ticket);
    showCoins();
    showUpgradeLevels();
}

// Leaves the button as it is when it has no level bar or the inventory has no such upgrade.
void GuiStore::showLevel(engine::Object* button, std::string_view pId) {
    auto* bar = button ? button->getComponent<UpgradeLevelBar>() : nullptr;
    Market::Store* store = Market::Store::Instance();
    Market::TicketPowerUpUpgrade* ticket = store ? store->FindPowerUpUpgradeTicket(pId) : nullptr;
    if (!bar || !ticket) return;
    bar->setLevel(ticket->Level(), static_cast<float>(ticket->Price()));
    // A next level that costs more than the stock: the button looks dimmed (a tap still tries).
    Market::Currency* coin = store->FindCoin();
    // A price of 500 dims the button at a stock of 499 but not at 500, and never once the top
    // level is owned.
    if (auto* look = button->getComponent<DimmedLook>())
        look->setDimmed(ticket->Quantity() < cTopLevel && coin && static_cast<float>(ticket->Price()) > coin->Stock());
}

// Both bars are redrawn even after one purchase, because the coins spent can put the other upgrade
// out of reach.
void GuiStore::showUpgradeLevels() {
    showLevel(btn_buyIman.get(), "iman");
    showLevel(btn_buyMultiplicador.get(), "multiplicador");
}
