#pragma once
// Buys one skater, once, at its price.
#include "market/TicketSkater.h"
#include "market/TransactionVirtual.h"

namespace Market {

class TransactionSkater : public TransactionVirtual {
public:
    TransactionSkater(TicketSkater* ticket, Currency* currency)
        : TransactionVirtual(ticket ? static_cast<float>(ticket->getPrice()) : 0.0f, 1.0f, ticket, currency, true) {}
};

}  // namespace Market
