#pragma once
// One purchase or grant in the inventory, executed once; it reports its outcome through Success or
// Fail and the result of Excecute. Properties a kind does not have read as 0 or null and ignore writes.
#include "market/Currency.h"
#include "market/Ticket.h"
#include "market/TransactionHandler.h"

namespace Market {

class ITransaction {
public:
    virtual ~ITransaction() = default;

    TransactionEvent Success;
    TransactionEvent Fail;

    virtual float Price() const = 0;  // of one unit, in units of Exchange
    virtual void setPrice(float price) = 0;
    virtual float Quantity() const = 0;
    virtual void setQuantity(float quantity) = 0;
    virtual Market::Ticket* Ticket() const = 0;  // the ticket granted
    virtual void setTicket(Market::Ticket* ticket) = 0;
    virtual Currency* Exchange() const = 0;  // the currency paid with
    virtual void setExchange(Currency* exchange) = 0;
    virtual bool BuyOnce() const = 0;  // fail at once when the ticket is already bought
    virtual void setBuyOnce(bool buyOnce) = 0;

    virtual bool Excecute() = 0;

protected:
    bool succeed() {
        Success.raise(*this);
        return true;
    }
    bool fail() {
        Fail.raise(*this);
        return false;
    }
};

}  // namespace Market
