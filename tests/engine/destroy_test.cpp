/*
 * Checks when destroyed objects and behaviours really go, and what handles and singleton slots
 * read before and after. Destroying only marks the target; the next step still runs its frame and
 * removes it at the end, and from then on handles read as none. The Recorder behaviour writes its
 * calls to a journal shared by the whole program, so a test clears it before the part it wants to
 * see.
 */
#include <gtest/gtest.h>

#include "support/engine_world.h"

using testing_support::EngineWorld;
using testing_support::journal;
using testing_support::Recorder;
using Strings = std::vector<std::string>;

namespace {
const std::vector<std::pair<std::string, std::string>> kOne = {
    {"templates/One.json", R"({"components": [{"type": "Recorder", "label": "one"}], "children": [{"name": "Kid"}]})"}};
}

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndHandlesThenReadNone) {
    EngineWorld w(kOne);
    engine::Object* o = w->instantiate({"One"});
    engine::Handle<engine::Object> handle(o);
    engine::Handle<engine::Object> kid(o->findChild("Kid"));
    engine::Handle<Recorder> behaviour(o->getComponent<Recorder>());
    w.step();
    // Drops the calls made while the object started up, leaving only those that follow the
    // destroy.
    journal().clear();
    w->destroy(o);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(handle->destroying());
    EXPECT_EQ(w->find("One(Clone)"), nullptr) << "an object being destroyed is no longer found";
    EXPECT_TRUE(journal().empty());
    w.step();
    // The object still gets its full last frame, update and late update, before it is disabled and
    // destroyed.
    EXPECT_EQ(journal(), (Strings{"one:update", "one:late", "one:disable", "one:destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(kid);
    EXPECT_FALSE(behaviour);
    EXPECT_EQ(w->objectCount(), 0u);
}

TEST(Destroy, AfterADelayInGameTimeWhichStandsStillAtTimeScaleZero) {
    EngineWorld w(kOne);
    engine::Handle<engine::Object> handle(w->instantiate({"One"}));
    w->destroy(handle.get(), 0.5f);
    // 20 steps fall short of the half second and 20 + 11 = 31 pass it; the 60 steps in between
    // must add nothing.
    w.step(20);
    EXPECT_TRUE(handle);
    w->setTimeScale(0.0f);
    w.step(60);
    EXPECT_TRUE(handle) << "no game time passes while paused";
    w->setTimeScale(1.0f);
    w.step(11);
    EXPECT_FALSE(handle);
}

TEST(Destroy, ABehaviourAloneLeavesItsObject) {
    EngineWorld w(kOne);
    engine::Object* o = w->instantiate({"One"});
    engine::Handle<Recorder> r(o->getComponent<Recorder>());
    w->destroy(r.get());
    w.step();
    EXPECT_FALSE(r);
    EXPECT_TRUE(o->behaviours().empty());
    EXPECT_NE(w->find("One(Clone)"), nullptr);
}

TEST(Destroy, DestroyingAChildDetachesItFromItsParent) {
    EngineWorld w(kOne);
    engine::Object* o = w->instantiate({"One"});
    w->destroy(o->findChild("Kid"));
    w.step();
    EXPECT_TRUE(o->children().empty());
}

TEST(Handles, StayNoneAcrossWorldsEvenWhenSlotsAreReused) {
    engine::Handle<engine::Object> stale;
    {
        EngineWorld first;
        stale = first->createObject("Old");
    }
    EXPECT_FALSE(stale);
    EngineWorld second;
    // Several new objects make it likely that the old object's slot is taken again, which is the
    // case the handle must see through.
    for (int i = 0; i < 10; ++i) second->createObject("New");
    EXPECT_FALSE(stale) << "a reused slot must not bring an old handle back";
}

#include "engine/singleton.h"

namespace {
// The slot is global and outlives any one world, so it holds a claim until that is released,
// replaced or its holder is gone.
engine::SingletonSlot<Recorder> g_only;
}

TEST(Singleton, ASecondInstanceNeverReplacesTheFirst) {
    EngineWorld w(testing_support::AssetFiles{{"templates/R.json", R"({"components": [{"type": "Recorder"}]})"}});
    auto* first = w->instantiate({"R"})->getComponent<Recorder>();
    auto* second = w->instantiate({"R"})->getComponent<Recorder>();
    EXPECT_TRUE(engine::claimSingleton(g_only, first));
    EXPECT_FALSE(engine::claimSingleton(g_only, second));
    engine::releaseSingleton(g_only, second);
    EXPECT_EQ(g_only.get(), first) << "a loser's release leaves the holder in place";
    // No step has run yet, so the first instance still exists; being marked for destruction is
    // enough to give up its claim.
    w->destroy(&first->object());
    EXPECT_TRUE(engine::claimSingleton(g_only, second)) << "a holder on its way out may be replaced";
    w.step();
    // The first instance is really removed during the step, and its going must not empty the slot
    // the second now holds.
    EXPECT_EQ(g_only.get(), second);
}
