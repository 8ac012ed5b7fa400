#pragma once
// The outcome events of a transaction: an ordered list of handlers, each called with the transaction
// that raised the event. Subscribing the same handler twice calls it twice; removing a subscription
// removes that one only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Market {

class ITransaction;

using TransactionHandler = std::function<void(ITransaction& transaction)>;

class TransactionEvent {
public:
    using Subscription = std::uint64_t;

    Subscription add(TransactionHandler handler) {
        _handlers.emplace_back(++_lastSubscription, std::move(handler));
        return _lastSubscription;
    }
    void remove(Subscription subscription) {
        std::erase_if(_handlers, [subscription](const auto& h) { return h.first == subscription; });
    }
    // Handlers subscribed or removed while the event is being raised take effect from the next raise.
    void raise(ITransaction& transaction) const {
        const auto handlers = _handlers;
        for (const auto& [subscription, handler] : handlers) handler(transaction);
    }
    std::size_t size() const { return _handlers.size(); }

private:
    std::vector<std::pair<Subscription, TransactionHandler>> _handlers;
    Subscription _lastSubscription = 0;
};

}  // namespace Market
