/*
 * Collects messages from any thread under a lock, up to a fixed limit; past it, new ones are
 * dropped and the first drop is logged.
 */
#include "engine/messages.h"

#include <utility>

#include "engine/log.h"

namespace engine {

void MessageQueue::post(Message message) {
    std::lock_guard lock(_mutex);
    if (_pending.size() >= kMaxPending) {
        if (!_overflowLogged) log::warning("Messages: too many waiting messages; dropping '" + message.handler + "'");
        _overflowLogged = true;
        return;
    }
    _pending.push_back(std::move(message));
}

std::vector<Message> MessageQueue::takeAll() {
    std::lock_guard lock(_mutex);
    _overflowLogged = false;
    // Empties the queue in one step, so the caller handles the messages without holding the lock.
    return std::exchange(_pending, {});
}

}  // namespace engine
