/*
 * Buys packs one at a time: each round checks the funds, grants the pack, hands out its contents
 * and takes one price. A failed round does not end the loop, but it makes the overall result a
 * failure.
 */
#include "market/TransactionVirtualPack.h"

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "market/Store.h"

namespace Market {

void TransactionVirtualPack::setQuantity(float quantity) {
    // Out of the int range the conversion would be undefined; such counts are clamped (NaN is none).
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max());
    // Tested first because every comparison with NaN is false, which would let it reach the cast.
    if (std::isnan(quantity))
        m_quantity = 0;
    else if (quantity >= kMax)
        m_quantity = std::numeric_limits<int>::max();
    else if (quantity <= -kMax)
        m_quantity = std::numeric_limits<int>::min();
    else
        m_quantity = static_cast<int>(quantity);
}

void TransactionVirtualPack::setTicket(Market::Ticket* ticket) {
    // A ticket of another kind becomes null here and replaces the earlier pack.
    m_ticket = dynamic_cast<TicketPack*>(ticket);
    if (ticket && !m_ticket)
        engine::log::error("Store: a pack transaction was given ticket " + ticket->Id() + ", which is not a pack");
}

bool TransactionVirtualPack::Excecute() {
    Store* store = Store::Instance();
    if (!store) return fail();
    if (m_buyOnce && m_ticket && m_ticket->IsBought()) return fail();
    if (m_quantity < 1) return succeed();
    bool ok = true;
    for (int round = 0; round < m_quantity; ++round) {
        // Checked afresh each round: with 250 coins at 100 a pack, two of three rounds pass and
        // the third finds only 50.
        if (!store->Enough(m_currency, m_price)) {
            ok = false;
            continue;
        }
        if (!store->Give(m_ticket, 1.0f)) {
            ok = false;
            continue;
        }
        // An item whose id matches nothing in the inventory is skipped.
        for (const PackItem& item : m_ticket->Items()) store->Give(item.item, item.quantity);
        if (!store->Take(m_currency, m_price)) ok = false;
    }
    return ok ? succeed() : fail();
}

}  // namespace Market
