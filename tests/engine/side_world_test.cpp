/*
 * Checks that two engine worlds can live side by side: which one World::current() names, and which
 * instance a singleton slot gives, on one thread, on two, and while a thread is ending. The
 * OnlyOne behaviour claims the slot when created, compares world and slot with its own at each
 * update, and gives the slot up when destroyed. The tests step the worlds and then read its
 * counters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "engine/singleton.h"
#include "support/engine_world.h"

using testing_support::EngineWorld;

namespace {

// Claims its world's slot when made and notes, at every update, whether it found its own world
// current and its own instance in the slot.
class OnlyOne : public engine::Behaviour {
    ENGINE_BEHAVIOUR(OnlyOne)
public:
    static void reflect(engine::TypeBuilder&) {}
    // One static slot serves all the worlds, yet an instance in each can claim it: get() answers
    // for the world that is current at the time of the call.
    static engine::SingletonSlot<OnlyOne> slot;
    bool claimed = false;
    int updates = 0;
    int updatesAtHome = 0;

protected:
    void onCreate() override { claimed = engine::claimSingleton(slot, this); }
    void onUpdate() override {
        ++updates;
        // Falls behind updates as soon as one update runs with another world current or another
        // instance in the slot.
        if (engine::World::current() == &world() && slot.get() == this) ++updatesAtHome;
    }
    void onDestroy() override {
        // Asked before the release, because afterwards the slot no longer holds this instance.
        if (leaving) leaving(slot.get() == this);
        engine::releaseSingleton(slot, this);
    }

public:
    // Empty unless a test sets it; it runs inside onDestroy, so whatever it captures must outlive
    // the world.
    std::function<void(bool foundItself)> leaving;
};
engine::SingletonSlot<OnlyOne> OnlyOne::slot;

const testing_support::AssetFiles kOnlyOne = {{"templates/One.json", R"({"components": [{"type": "OnlyOne"}]})"}};

struct Worlds {
    // Members are built in declaration order, so other is the newer world, which the tests of
    // World::current() rely on.
    explicit Worlds(bool side) : game(kOnlyOne), other(kOnlyOne, side) {
        // The template names OnlyOne by its type, so each world has to know the type before
        // makeOne is called on it.
        game->types().add<OnlyOne>();
        other->types().add<OnlyOne>();
    }
    EngineWorld game;
    EngineWorld other;
};

OnlyOne* makeOne(EngineWorld& w) {
    engine::Object* o = w->instantiate({"One"});
    return o ? o->getComponent<OnlyOne>() : nullptr;
}

}  // namespace

TEST(SideWorld, NeverTakesTheGamesPlaceAsCurrentButIsCurrentInItsOwnWork) {
    Worlds w(true);
    OnlyOne* gameOne = makeOne(w.game);
    OnlyOne* sideOne = makeOne(w.other);
    ASSERT_TRUE(gameOne && sideOne);
    EXPECT_EQ(engine::World::current(), &w.game.world());
    EXPECT_TRUE(gameOne->claimed);
    EXPECT_TRUE(sideOne->claimed) << "each world has its own singletons";
    EXPECT_EQ(OnlyOne::slot.get(), gameOne);
    w.other.step(3);
    w.game.step(2);
    EXPECT_EQ(sideOne->updatesAtHome, 3) << "its behaviours find their own world while it steps";
    EXPECT_EQ(gameOne->updatesAtHome, 2);
    EXPECT_EQ(engine::World::current(), &w.game.world()) << "and the game's is current again after";
}

TEST(SideWorld, AWorldThatIsNotSideStillBecomesCurrentUntilItEnds) {
    Worlds w(false);
    EXPECT_EQ(engine::World::current(), &w.other.world()) << "the most recent world, as before";
}

TEST(SideWorld, TwoWorldsStepOnTwoThreadsAtOnceEachWithItsOwnObjects) {
    EngineWorld game(kOnlyOne);
    game->types().add<OnlyOne>();
    OnlyOne* gameOne = makeOne(game);
    ASSERT_NE(gameOne, nullptr);
    constexpr int kFrames = 200;
    // Stays -1 if the checker thread gets no instance or its claim fails, which can't be mistaken
    // for a frame count.
    int sideAtHome = -1;
    std::thread checker([&] {
        // Made, stepped and destroyed on this thread, while the game's world stays on the thread
        // that made it.
        EngineWorld side(kOnlyOne, true);
        side->types().add<OnlyOne>();
        OnlyOne* one = makeOne(side);
        for (int f = 0; f < kFrames; ++f) {
            // Objects come and go on both threads at once: their handles never meet.
            side->destroy(side->createObject("Brief"));
            side.step();
        }
        sideAtHome = one && one->claimed ? one->updatesAtHome : -1;
    });
    for (int f = 0; f < kFrames; ++f) {
        game->destroy(game->createObject("Brief"));
        game.step();
    }
    // The join comes before the read of sideAtHome, which is a plain int written by the other
    // thread.
    checker.join();
    EXPECT_EQ(sideAtHome, kFrames);
    EXPECT_EQ(gameOne->updatesAtHome, kFrames);
    EXPECT_EQ(engine::World::current(), &game.world());
}

// A World that outlives its thread's thread-locals (one held in a static, or in a thread-local made
// before it) still finds its objects through their handles as it ends.
TEST(SideWorld, AWorldEndingAfterItsThreadsThreadLocalsStillReachesItsObjects) {
    bool claimed = false;
    bool foundItselfAsItLeft = false;
    std::thread thread([&] {
        // Thread-locals are destroyed in the reverse order of their construction. This one is
        // constructed empty before the world is made in it, so thread-locals first used by the
        // world's own code are gone by the time the world ends.
        thread_local std::optional<EngineWorld> world;
        world.emplace(kOnlyOne);
        (*world)->types().add<OnlyOne>();
        OnlyOne* one = makeOne(*world);
        claimed = one && one->claimed;
        // Runs as the thread exits, after this lambda has returned; the captured bool belongs to
        // the test body, which is still waiting in join.
        one->leaving = [&](bool found) { foundItselfAsItLeft = found; };
    });
    thread.join();
    EXPECT_TRUE(claimed);
    EXPECT_TRUE(foundItselfAsItLeft);
}
