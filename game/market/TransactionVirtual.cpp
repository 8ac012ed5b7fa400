/*
 * Buys through the store in a fixed order: refuse a buy-once ticket already held, check the funds,
 * grant the ticket, take the payment. The first step that fails ends the purchase.
 */
#include "market/TransactionVirtual.h"

#include "market/Store.h"

namespace Market {

TransactionVirtual::TransactionVirtual(float price, float quantity, Market::Ticket* ticket, Currency* currency,
                                       bool buyOnce)
    : m_price(price), m_quantity(quantity), m_ticket(ticket), m_currency(currency), m_buyOnce(buyOnce) {}

bool TransactionVirtual::Excecute() {
    Store* store = Store::Instance();
    if (!store) return fail();
    if (m_buyOnce && m_ticket && m_ticket->IsBought()) return fail();
    if (!store->Enough(m_currency, m_price * m_quantity)) return fail();
    // Granted before payment, so a refused grant costs nothing.
    if (!store->Give(m_ticket, m_quantity)) return fail();
    // Enough has just checked this very amount, so the payment goes through.
    if (!store->Take(m_currency, m_quantity * m_price)) return fail();
    return succeed();
}

}  // namespace Market
