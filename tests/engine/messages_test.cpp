/*
 * Sends messages to objects by name and checks who hears them and when. Messages wait in a queue,
 * filled through the world or, from another thread, through the queue itself, until world.step()
 * delivers them. The receiver notes each one with the frame number, which shows the delivery frame
 * and the order.
 */
#include "engine/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

class Mailbox : public engine::Behaviour, public engine::MessageReceiver {
    ENGINE_BEHAVIOUR(Mailbox)
public:
    static void reflect(engine::TypeBuilder&) {}
    void receiveMessage(std::string_view handler, const std::optional<std::string>& argument) override {
        heard.push_back(std::string(handler) + "(" + argument.value_or("<none>") + ")@" +
                        std::to_string(time().frameCount));
    }
    std::vector<std::string> heard;
};

class MessagesTest : public ::testing::Test {
protected:
    // Uses scratch to build the world, so scratch has to stay declared before it.
    MessagesTest() : world(engine::WorldConfig{TARMIRO_ASSETS_DIR, scratch.path() / "data", 1}) {
        world.types().add<Mailbox>();
        box = world.createObject("Box")->addComponent<Mailbox>();
    }
    testing_support::TempDir scratch;  // removed after the world
    engine::World world;
    Mailbox* box = nullptr;
};

TEST_F(MessagesTest, PostedFromAnotherThreadAndDeliveredInTheNextFrame) {
    // The thread captures the queue alone and never touches the world. It is joined before the
    // step, so both messages are waiting by then.
    std::thread sender([queue = world.messageQueue()] {
        queue->post({"Box", "first", "a"});
        queue->post({"Box", "second", std::nullopt});
    });
    sender.join();
    EXPECT_TRUE(box->heard.empty());
    world.step(1.0f / 60);
    EXPECT_EQ(box->heard, (std::vector<std::string>{"first(a)@1", "second(<none>)@1"}));
}

TEST_F(MessagesTest, MissingObjectsAndInactiveReceiversHearNothing) {
    engine::LogCapture log;
    world.sendMessage("Nobody", "hello", "x");
    // Deactivated before the message is sent and still inactive at the step, so the box hears
    // nothing.
    box->object().setActive(false);
    world.sendMessage("Box", "hello", "x");
    world.step(1.0f / 60);
    EXPECT_TRUE(log.contains("message 'hello' for the missing object 'Nobody' dropped"));
    EXPECT_TRUE(box->heard.empty());
}

TEST_F(MessagesTest, ARunawaySenderCannotGrowTheQueueWithoutBound) {
    engine::LogCapture log;
    // Ten more than the queue holds: exactly kMaxPending arrive and the rest are dropped with a
    // log entry.
    for (std::size_t i = 0; i < engine::MessageQueue::kMaxPending + 10; ++i) world.sendMessage("Box", "tick", {});
    world.step(1.0f / 60);
    EXPECT_EQ(box->heard.size(), engine::MessageQueue::kMaxPending);
    EXPECT_TRUE(log.contains("too many waiting messages"));
}

}  // namespace
