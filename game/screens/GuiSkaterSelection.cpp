/*
 * Lets the player step through the skaters, buy one and start a run. Everything on show follows
 * from _skaterType: onStart takes it from Configuration, changeSkater moves it and stores it
 * again, and createSkater rebuilds the model, names, locks, price and play button from it. Whether
 * a skater is owned is not remembered here but asked of its Store ticket at each rebuild, so after
 * a purchase buySkater only has to refresh the coins and call createSkater again.
 */
#include "screens/GuiSkaterSelection.h"

#include <string>

#include "core/Skater.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"
#include "market/Configuration.h"
#include "market/Currency.h"
#include "market/Store.h"
#include "market/TicketSkater.h"
#include "screens/DimmedLook.h"
#include "screens/SoundToggle.h"

namespace {
// Both ends are included, so skaterBlocked can be reached as the last entry. changeSkater steps by
// one between them, so the enum's values must stay without gaps and skaterBlocked must stay last.
constexpr int kFirst = static_cast<int>(eSkaterType::skater0);
constexpr int kLast = static_cast<int>(eSkaterType::skaterBlocked);

// A stored type outside the skaters (a damaged preferences store) opens on the first skater.
eSkaterType shownSkater(eSkaterType stored) {
    const int value = static_cast<int>(stored);
    if (value >= kFirst && value <= kLast) return stored;
    engine::log::warning("skater selection: the stored skater type " + std::to_string(value) +
                         " names no skater; showing the first one");
    return eSkaterType::skater0;
}

// Accepts null, so a handle that is not filled in needs no test at the call.
void show(engine::Object* o, bool visible) {
    if (o) o->setActive(visible);
}
}  // namespace

void GuiSkaterSelection::reflect(engine::TypeBuilder& t) {
    t.field("btn_sound", &GuiSkaterSelection::btn_sound);
    t.field("btn_back", &GuiSkaterSelection::btn_back);
    t.field("btn_play", &GuiSkaterSelection::btn_play);
    t.field("btn_next", &GuiSkaterSelection::btn_next);
    t.field("btn_prev", &GuiSkaterSelection::btn_prev);
    t.field("btn_buy", &GuiSkaterSelection::btn_buy);
    t.field("btn_store", &GuiSkaterSelection::btn_store);
    t.field("noSound", &GuiSkaterSelection::noSound);
    t.field("_coins", &GuiSkaterSelection::_coins);
    t.field("_nombre", &GuiSkaterSelection::_nombre);
    t.field("_nombre2", &GuiSkaterSelection::_nombre2);
    t.field("_candado", &GuiSkaterSelection::_candado);
    t.field("_candadoBloqueado", &GuiSkaterSelection::_candadoBloqueado);
    t.field("_valor", &GuiSkaterSelection::_valor);
}

void GuiSkaterSelection::onStart() {
    Configuration::Instance().setInSkaterSelection();
    showSound();
    _skaterType = shownSkater(Configuration::Instance().getSkaterType());
    // The run builds the stored skater: it must be the one on show.
    Configuration::Instance().setSkaterType(_skaterType);
    // The catalogue must be looked up before createSkater below, which takes its model from it.
    engine::Object* catalogue = world().find("TemplatesList");
    _templates = catalogue ? catalogue->getComponent<TemplatesList>() : nullptr;
    if (!_templates) engine::log::warning("skater selection: no template catalogue; no skater model is shown");
    showCoins();
    createSkater();
}

// The model is not part of the screen's object, so it goes with the screen.
void GuiSkaterSelection::onDestroy() {
    destroySkater();
}

std::vector<GuiScreen::Button> GuiSkaterSelection::buttons() {
    return {{btn_play.get(), [this] { play(); }},
            {btn_back.get(), [this] { back(); }},
            {btn_sound.get(), [this] { changeSound(); }},
            {btn_prev.get(), [this] { changeSkater(false); }},
            {btn_next.get(), [this] { changeSkater(true); }},
            {btn_buy.get(), [this] { buySkater(); }},
            {btn_store.get(), [this] { goStore(); }}};
}

void GuiSkaterSelection::back() {
    world().loadScene("SceneMainMenu");
}

// Ownership is not tested here: createSkater shows the play button only for a bought skater.
void GuiSkaterSelection::play() {
    world().loadScene("SceneIngame");
}

void GuiSkaterSelection::goStore() {
    world().loadScene("SceneStore");
}

void GuiSkaterSelection::showNumber(engine::TextLabel* label, double value) {
    if (label) label->setText(world().platform().formatN0(value));
}

// A missing store or coin shows as 0.
void GuiSkaterSelection::showCoins() {
    Market::Store* store = Market::Store::Instance();
    Market::Currency* coin = store ? store->FindCoin() : nullptr;
    showNumber(_coins.get(), coin ? coin->Stock() : 0.0);
}

void GuiSkaterSelection::showSound() {
    SoundToggle::show(noSound.get());
}

void GuiSkaterSelection::changeSound() {
    SoundToggle::change(world(), noSound.get());
}

// Clearing the handle makes a second call harmless, which matters because changeSkater calls this
// and then createSkater calls it again.
void GuiSkaterSelection::destroySkater() {
    if (engine::Object* model = _skater.get()) world().destroy(model);
    _skater = nullptr;
}

// Rebuilds the whole display for _skaterType: first the model and names, then the locks, price and
// play button. The second part runs even when there is no model, so a skater missing from the
// catalogue can still be bought.
void GuiSkaterSelection::createSkater() {
    destroySkater();
    // Without a catalogue the template is empty, the same case as a type the catalogue does not
    // know.
    const TemplatesList::Template skaterTemplate =
        _templates ? _templates->getSkater(_skaterType) : TemplatesList::Template{};
    if (skaterTemplate.empty()) {
        engine::log::warning("skater selection: the catalogue has no skater of type " +
                             std::to_string(static_cast<int>(_skaterType)));
        // The labels outlive the model, so they are cleared here; otherwise the previous skater's
        // names would stay.
        if (_nombre) _nombre->setText("");
        if (_nombre2) _nombre2->setText("");
    } else {
        _skater = world().instantiate(skaterTemplate, engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (engine::Object* model = _skater.get()) {
        if (auto* skater = model->getComponent<Skater>()) {
            // The idle animation is started and the names are read before the component is
            // switched off for its time on show.
            skater->playIdle();
            if (_nombre) _nombre->setText(skater->_nombre);
            if (_nombre2) _nombre2->setText(skater->_nombre2);
            skater->setEnabled(false);
        }
        // A model on show stands still: with no street under it, gravity would take it away.
        if (auto* body = model->getComponent<engine::Rigidbody>()) body->setKinematic(true);
        // Only the yaw is replaced; the model keeps its other two angles.
        engine::Vec3 angles = model->eulerAngles();
        angles.y = cModelYaw;
        model->setEulerAngles(angles);
    }

    Market::Store* store = Market::Store::Instance();
    Market::TicketSkater* ticket = store ? store->FindSkaterTicket(_skaterType) : nullptr;
    // The blocked entry is settled before its ticket is looked at: it gets its own lock and no
    // play button, whatever the ticket says.
    if (_skaterType == eSkaterType::skaterBlocked) {
        show(_candado.get(), false);
        show(_candadoBloqueado.get(), true);
        show(btn_play.get(), false);
        return;
    }
    // The entry shown before may have been the blocked one, so its lock is taken down for every
    // other skater.
    show(_candadoBloqueado.get(), false);
    if (ticket && ticket->IsBought()) {
        show(_candado.get(), false);
        show(btn_play.get(), true);
        return;
    }
    show(_candado.get(), true);
    // A skater without a ticket shows a price of 0 and stays locked.
    showNumber(_valor.get(), ticket ? ticket->getPrice() : 0);
    show(btn_play.get(), false);
    // A price above the stock: the buy button looks dimmed (a tap still tries, and fails, as always).
    Market::Currency* coin = store ? store->FindCoin() : nullptr;
    // The price must be above the stock: at a price of 500, a stock of 499 dims the button and a
    // stock of 500 does not. Without a ticket or a coin it is not dimmed.
    if (auto* look = btn_buy ? btn_buy->getComponent<DimmedLook>() : nullptr)
        look->setDimmed(ticket && coin && static_cast<float>(ticket->getPrice()) > coin->Stock());
}

// The steps stop at both ends and do not wrap: next on kLast keeps the type, and the same skater
// is built again.
void GuiSkaterSelection::changeSkater(bool pNext) {
    destroySkater();
    const int type = static_cast<int>(_skaterType);
    if (pNext && type < kLast) _skaterType = static_cast<eSkaterType>(type + 1);
    if (!pNext && type > kFirst) _skaterType = static_cast<eSkaterType>(type - 1);
    Configuration::Instance().setSkaterType(_skaterType);
    createSkater();
}

void GuiSkaterSelection::buySkater() {
    Market::Store* store = Market::Store::Instance();
    Market::TicketSkater* ticket = store ? store->FindSkaterTicket(_skaterType) : nullptr;
    // A skater already bought, or one without a ticket, never reaches the store, so a repeated tap
    // does not buy twice.
    if (!ticket || ticket->IsBought()) return;
    store->buySkater(ticket);
    // The purchase's outcome is not taken from the call but read back: showCoins asks for the
    // stock and createSkater asks the ticket. If the purchase failed, the lock and the price
    // simply appear again.
    showCoins();
    createSkater();
}
