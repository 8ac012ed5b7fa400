/*
 * Checks the two ways a behaviour can put off work: coroutines that wait for a time or a frame,
 * and methods invoked by name after a delay. Both advance only as the tests step the world, so
 * counters and the journal show in which frame something ran. Game time stops at time scale zero
 * and real time does not, and pending work ends with its owner.
 */
#include <gtest/gtest.h>

#include "support/engine_world.h"

using testing_support::EngineWorld;
using testing_support::journal;
using testing_support::Recorder;
using Strings = std::vector<std::string>;

namespace {

class Waiter : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Waiter)
public:
    static void reflect(engine::TypeBuilder&) {}
    int gameWaits = 0;
    int realWaits = 0;
    int frames = 0;

    // Called by the tests and not from a hook, so that they choose when the routines start, and
    // can start them again.
    void begin() {
        startRoutine(waitGame());
        startRoutine(waitReal());
        startRoutine(everyFrame());
    }

private:
    engine::Routine waitGame() {
        for (;;) {
            co_await engine::WaitSeconds{0.5f};
            ++gameWaits;
        }
    }
    engine::Routine waitReal() {
        for (;;) {
            co_await engine::WaitRealSeconds{0.5f};
            ++realWaits;
        }
    }
    engine::Routine everyFrame() {
        for (;;) {
            // Counted before the wait, so the first count comes from startRoutine itself: 1 after
            // begin(), 4 after three frames.
            ++frames;
            co_await engine::NextFrame{};
        }
    }
};

struct Fixture {
    EngineWorld w;
    engine::Object* object;
    Waiter* waiter;
    Fixture() {
        w->types().add<Waiter>();
        object = w->createObject("Waiter");
        waiter = object->addComponent<Waiter>();
        waiter->begin();
    }
};

}  // namespace

TEST(Routines, RunAtOnceUpToTheirFirstWait) {
    Fixture f;
    EXPECT_EQ(f.waiter->frames, 1);
    f.w.step(3);
    EXPECT_EQ(f.waiter->frames, 4);
}

TEST(Routines, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    Fixture f;
    f.w->setTimeScale(0.0f);
    f.w.step(61);
    EXPECT_EQ(f.waiter->gameWaits, 0);
    EXPECT_EQ(f.waiter->realWaits, 2);
    f.w->setTimeScale(1.0f);
    // Just over half a second: one wait ends, because the paused frames added nothing to it.
    f.w.step(31);
    EXPECT_EQ(f.waiter->gameWaits, 1);
}

TEST(Routines, EndWithTheirOwnerAndWithItsDeactivation) {
    Fixture f;
    f.object->setActive(false);
    f.w.step(5);
    EXPECT_EQ(f.waiter->frames, 1) << "deactivating the object stops its routines";
    f.object->setActive(true);
    f.w.step(5);
    EXPECT_EQ(f.waiter->frames, 1) << "and they do not come back on their own";
    // Fresh routines are started so that the destruction meets some that are still suspended.
    f.waiter->begin();
    f.w->destroy(f.object);
    f.w.step(5);  // the frames of a destroyed owner are freed; ASan would report a use after free
}

TEST(DelayedCalls, RunAfterTheirDelayInGameTime) {
    EngineWorld w(
        testing_support::AssetFiles{{"templates/R.json", R"({"components": [{"type": "Recorder", "label": "r"}]})"}});
    auto* r = w->instantiate({"R"})->getComponent<Recorder>();
    w.step();
    r->invoke("ping", 0.25f);
    EXPECT_TRUE(r->isInvoking("ping"));
    // 14 frames fall short of the 0.25 s and 16 reach it, which brackets the moment of the call.
    w.step(14);
    EXPECT_EQ(r->pings, 0);
    w.step(2);
    EXPECT_EQ(r->pings, 1);
    EXPECT_FALSE(r->isInvoking("ping"));
}

TEST(DelayedCalls, ZeroDelayRunsFromTheFrameLoopAfterTheCallerReturned) {
    EngineWorld w(
        testing_support::AssetFiles{{"templates/R.json", R"({"components": [{"type": "Recorder", "label": "r"}]})"}});
    auto* r = w->instantiate({"R"})->getComponent<Recorder>();
    w.step();
    // A zero delay does not call the method inside invoke(): it runs in the next frame, between
    // the update and the late update.
    r->invoke("pingAgain", 0.0f);
    EXPECT_EQ(r->pings, 0);
    journal().clear();
    w.step();
    EXPECT_EQ(journal(), (Strings{"r:update", "r:pingAgain", "r:late"})) << "a call added by a call waits a frame";
    journal().clear();
    w.step();
    EXPECT_EQ(journal(), (Strings{"r:update", "r:ping", "r:late"}));
}

TEST(DelayedCalls, StandStillWhilePausedAndAreDroppedWithTheirOwner) {
    EngineWorld w(
        testing_support::AssetFiles{{"templates/R.json", R"({"components": [{"type": "Recorder", "label": "r"}]})"}});
    engine::Object* o = w->instantiate({"R"});
    auto* r = o->getComponent<Recorder>();
    r->invoke("ping", 0.1f);
    w->setTimeScale(0.0f);
    w.step(30);
    EXPECT_EQ(r->pings, 0);
    w->setTimeScale(1.0f);
    w->destroy(o);
    journal().clear();
    w.step(30);
    // A destroyed object still gets the update and late update of the frame under way, then is
    // disabled and destroyed. The pending ping is dropped with it, though the 30 frames far
    // outlast its delay.
    EXPECT_EQ(journal(), (Strings{"r:update", "r:late", "r:disable", "r:destroy"}));
}

TEST(DelayedCalls, CancelAndUnknownNames) {
    EngineWorld w(
        testing_support::AssetFiles{{"templates/R.json", R"({"components": [{"type": "Recorder", "label": "r"}]})"}});
    auto* r = w->instantiate({"R"})->getComponent<Recorder>();
    r->invoke("ping", 0.1f);
    r->cancelInvoke("ping");
    engine::LogCapture log;
    // An unknown name is only logged; the caller goes on.
    r->invoke("nonsense", 0.0f);
    w.step(20);
    EXPECT_EQ(r->pings, 0);
    EXPECT_TRUE(log.contains("unknown method 'nonsense'"));
}
