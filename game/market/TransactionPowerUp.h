#pragma once
// Buys the next level of a power-up at that level's price (read when the transaction is made).
#include "market/TicketPowerUpUpgrade.h"
#include "market/TransactionVirtual.h"

namespace Market {

class TransactionPowerUp : public TransactionVirtual {
public:
    TransactionPowerUp(TicketPowerUpUpgrade* ticket, Currency* currency)
        : TransactionVirtual(ticket ? static_cast<float>(ticket->Price()) : 0.0f, 1.0f, ticket, currency, false) {}
};

}  // namespace Market
