#pragma once
// Buys a whole number of packs, each for a price in a currency; every pack bought grants its items.
// Rounds already paid stay paid and granted when a later round fails.
#include "market/ITransaction.h"
#include "market/TicketPack.h"

namespace Market {

class TransactionVirtualPack : public ITransaction {
public:
    TransactionVirtualPack(float price, int quantity, TicketPack* ticket, Currency* currency, bool buyOnce)
        : m_price(price), m_quantity(quantity), m_ticket(ticket), m_currency(currency), m_buyOnce(buyOnce) {}

    float Price() const override { return m_price; }
    void setPrice(float price) override { m_price = price; }
    float Quantity() const override { return static_cast<float>(m_quantity); }
    // Packs come whole: the count is truncated toward zero.
    void setQuantity(float quantity) override;
    Market::Ticket* Ticket() const override { return m_ticket; }
    // Only a pack (or null) can be bought here.
    void setTicket(Market::Ticket* ticket) override;
    Currency* Exchange() const override { return m_currency; }
    void setExchange(Currency* exchange) override { m_currency = exchange; }
    bool BuyOnce() const override { return m_buyOnce; }
    void setBuyOnce(bool buyOnce) override { m_buyOnce = buyOnce; }

    bool Excecute() override;

private:
    float m_price;
    int m_quantity;
    TicketPack* m_ticket;
    Currency* m_currency;
    bool m_buyOnce;
};

}  // namespace Market
