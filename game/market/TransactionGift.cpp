/*
 * Grants the gift through the store's Give, failing when there is no store or a buy-once ticket is
 * already held.
 */
#include "market/TransactionGift.h"

#include "market/Store.h"

namespace Market {

bool TransactionGift::Excecute() {
    Store* store = Store::Instance();
    if (!store) return fail();
    if (m_buyOnce && m_ticket && m_ticket->IsBought()) return fail();
    return store->Give(m_ticket, m_quantity) ? succeed() : fail();
}

}  // namespace Market
