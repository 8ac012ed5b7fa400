/*
 * Runs a list of transactions in order and turns their outcomes into its own. Each is subscribed
 * to just before it runs, because its handlers are called during the run; the destructor removes
 * the subscriptions.
 */
#include "market/TransactionMultiple.h"

namespace Market {

TransactionMultiple::TransactionMultiple(std::vector<std::shared_ptr<ITransaction>> transactions) {
    SetTransactions(std::move(transactions));
}

TransactionMultiple::~TransactionMultiple() {
    for (const Subscription& s : _subscriptions) {
        s.sub->Success.remove(s.success);
        s.sub->Fail.remove(s.fail);
    }
}

void TransactionMultiple::SetTransactions(std::vector<std::shared_ptr<ITransaction>> transactions) {
    m_transactions = std::move(transactions);
}

bool TransactionMultiple::Excecute() {
    bool result = true;
    const auto transactions = m_transactions;  // handlers may replace the list while we run it
    for (const auto& t : transactions) {
        if (!t) {  // an empty entry can only fail
            result = fail();
            continue;
        }
        _subscriptions.push_back({t, t->Success.add([this](ITransaction& sub) { TransactionSuccess(sub); }),
                                  t->Fail.add([this](ITransaction& sub) { TransactionFail(sub); })});
        // The call stands left of && so that an earlier failure cannot skip it.
        result = t->Excecute() && result;
    }
    return result;
}

void TransactionMultiple::TransactionSuccess(ITransaction&) {
    m_successN += 1;
    // On a first run of three entries, the third success meets 3 >= 3; one failure leaves the
    // count at 2.
    if (m_successN >= static_cast<int>(m_transactions.size())) succeed();
}

void TransactionMultiple::TransactionFail(ITransaction&) {
    fail();
}

}  // namespace Market
