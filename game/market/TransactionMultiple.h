#pragma once
// Runs several transactions as one: every one of them is executed, Success is raised once when all
// have succeeded, and Fail once for every one that failed.
#include <memory>
#include <vector>

#include "market/ITransaction.h"

namespace Market {

class TransactionMultiple : public ITransaction {
public:
    explicit TransactionMultiple(std::vector<std::shared_ptr<ITransaction>> transactions);
    ~TransactionMultiple() override;
    TransactionMultiple(const TransactionMultiple&) = delete;
    TransactionMultiple& operator=(const TransactionMultiple&) = delete;

    float Price() const override { return 0.0f; }
    void setPrice(float) override {}
    float Quantity() const override { return 0.0f; }
    void setQuantity(float) override {}
    Market::Ticket* Ticket() const override { return nullptr; }
    void setTicket(Market::Ticket*) override {}
    Currency* Exchange() const override { return nullptr; }
    void setExchange(Currency*) override {}
    bool BuyOnce() const override { return false; }
    void setBuyOnce(bool) override {}

    const std::vector<std::shared_ptr<ITransaction>>& Transactions() const { return m_transactions; }
    void setTransactions(std::vector<std::shared_ptr<ITransaction>> transactions) {
        SetTransactions(std::move(transactions));
    }

    // The success count is kept across executions, and each execution subscribes to the
    // sub-transactions again: execute a multiple transaction once.
    bool Excecute() override;

protected:
    void SetTransactions(std::vector<std::shared_ptr<ITransaction>> transactions);

private:
    void TransactionSuccess(ITransaction& sub);
    void TransactionFail(ITransaction& sub);

    struct Subscription {
        std::shared_ptr<ITransaction> sub;
        TransactionEvent::Subscription success;
        TransactionEvent::Subscription fail;
    };

    std::vector<std::shared_ptr<ITransaction>> m_transactions;
    int m_successN = 0;
    // This object's handlers on its sub-transactions, removed when it goes, since a sub-transaction
    // may be shared with someone who outlives it (and may no longer be in m_transactions).
    std::vector<Subscription> _subscriptions;
};

}  // namespace Market
