#pragma once
// Messages addressed to a scene object by name: a handler name and one optional text argument.
// Native code (the advertising plugin on Android, SDK callbacks) posts them from any thread; the
// World delivers them on the main thread, in its frame loop, to the behaviours of the named object
// that implement MessageReceiver.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Message {
    std::string objectName;
    std::string handler;
    std::optional<std::string> argument;  // absent when the sender passed none (a Java null)
};

// What a behaviour implements to hear messages sent to its object. Each receiver decides which handler
// names it answers; every other name must be ignored.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual void receiveMessage(std::string_view handler, const std::optional<std::string>& argument) = 0;
};

// Thread-safe mailbox. Posting never blocks for long: the main thread takes the whole batch at once.
class MessageQueue {
public:
    // Messages beyond this many waiting ones are dropped (and logged), so a runaway sender cannot
    // exhaust memory while the main thread is stalled.
    static constexpr std::size_t kMaxPending = 1024;

    void post(Message message);
    std::vector<Message> takeAll();

private:
    std::mutex _mutex;
    std::vector<Message> _pending;
    bool _overflowLogged = false;
};

}  // namespace engine
