/*
 * Carries out a pack purchase as one round per pack, each checking the funds, granting the pack
 * and its items and then taking the price, and folds the rounds into one success or failure.
 */
#include "market/TransactionVirtualPack.h"

#include <cstdint>
#include <limits>

#include "market/Store.h"
#include "market/StoredValue.h"
#include "platform/Logger.h"

namespace Market {

void TransactionVirtualPack::setQuantity(float quantity) {
    m_quantity = StoredValue::toWhole(quantity, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max(), "a pack count");
}

void TransactionVirtualPack::setTicket(Market::Ticket* ticket) {
    // The cast gives null for a null ticket and for one that is not a pack, so the earlier pack is
    // dropped either way; only the second case is logged.
    m_ticket = dynamic_cast<TicketPack*>(ticket);
    if (ticket && !m_ticket)
        logMessage("Store", "a pack transaction was given ticket " + ticket->Id() + ", which is not a pack",
                   logType::error);
}

bool TransactionVirtualPack::Excecute() {
    Store* store = Store::Instance();
    if (!store) return fail();
    if (m_buyOnce && m_ticket && m_ticket->IsBought()) return fail();
    // A count of 0 or below succeeds with nothing granted or charged.
    if (m_quantity < 1) return succeed();
    bool ok = true;
    // With 3 packs asked for and money for 2, two rounds go through, the third fails its funds
    // check and the whole purchase reports failure.
    for (int round = 0; round < m_quantity; ++round) {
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
