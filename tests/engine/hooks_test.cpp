/*
 * Pins the order in which a world calls behaviour and system hooks, by letting each hook append a
 * line to one shared journal and comparing the journal with the expected list. Recorder writes its
 * label and the hook's name; the behaviours and probes defined here add what it does not cover,
 * such as routines, delayed calls, physics and drawing. Since the journal gathers everything, a
 * test clears it after its setup so that the next comparison holds just the step or call in
 * question.
 */
#include <gtest/gtest.h>

#include "support/engine_world.h"

using testing_support::EngineWorld;
using testing_support::journal;
using testing_support::Recorder;
using Strings = std::vector<std::string>;

namespace {

const std::vector<std::pair<std::string, std::string>> kPair = {{"templates/Pair.json", R"({
      "components": [{"type": "Recorder", "label": "parent"}],
      "children": [{"name": "Child", "components": [{"type": "Recorder", "label": "child"}]}]
    })"}};

// Makes its Pair copy from inside an update, in the middle of a step. The flag keeps later updates
// from adding further copies.
class Spawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Spawner)
public:
    static void reflect(engine::TypeBuilder&) {}
    bool spawned = false;

protected:
    void onUpdate() override {
        if (spawned) return;
        spawned = true;
        world().instantiate({"Pair"});
    }
};

class Ordered : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Ordered)
public:
    // invoke finds the method by this name, so the string here and the one in onUpdate must match.
    static void reflect(engine::TypeBuilder& t) { t.method("called", &Ordered::called); }
    void called() { journal().push_back("delayed call"); }

protected:
    void onStart() override { startRoutine(loop()); }
    void onUpdate() override {
        journal().push_back(input().backPressed() ? "update saw back" : "update");
        // A delay of zero still does not run the call inside the update: it comes later in the
        // same step, after physics and the routines.
        invoke("called", 0.0f);
        world().destroy(world().find("Doomed"));
    }
    void onLateUpdate() override { journal().push_back("late"); }
    // The wait comes before the entry, so the routine writes nothing until it is resumed, and then
    // one line for each resumption.
    engine::Routine loop() {
        for (;;) {
            co_await engine::NextFrame{};
            journal().push_back("routine");
        }
    }
};

}  // namespace

// Create and enable run inside instantiate, the parent's pair before the child's. Start waits for
// the step, where each stage passes over both objects before the next stage begins.
TEST(Hooks, TemplateCopyRunsCreateAndEnableAtOnceThenStartBeforeFirstUpdate) {
    EngineWorld w(kPair);
    engine::Object* copy = w->instantiate({"Pair"});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Pair(Clone)");
    EXPECT_EQ(journal(), (Strings{"parent:create", "parent:enable", "child:create", "child:enable"}));
    journal().clear();
    w.step();
    EXPECT_EQ(journal(),
              (Strings{"parent:start", "child:start", "parent:update", "child:update", "parent:late", "child:late"}));
}

// The copy is created and enabled in the middle of the step but gets no start, update or late call
// in it; the next step opens with its start.
TEST(Hooks, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
    EngineWorld w(kPair);
    w->types().add<Spawner>();
    w->createObject("Spawner")->addComponent<Spawner>();
    w.step();
    EXPECT_EQ(journal(), (Strings{"parent:create", "parent:enable", "child:create", "child:enable"}));
    journal().clear();
    w.step();
    EXPECT_EQ(journal().front(), "parent:start");
}

// Even create is held back while the object is inactive. Activating it runs create and enable
// within the call, and start follows in the next step.
TEST(Hooks, InactiveObjectIsCreatedWhenFirstActivatedAndGetsNoUpdates) {
    EngineWorld w(testing_support::AssetFiles{
        {"templates/Hidden.json", R"({"active": false, "components": [{"type": "Recorder", "label": "h"}]})"}});
    engine::Object* o = w->instantiate({"Hidden"});
    w.step(2);
    EXPECT_TRUE(journal().empty());
    o->setActive(true);
    EXPECT_EQ(journal(), (Strings{"h:create", "h:enable"}));
    journal().clear();
    w.step();
    EXPECT_EQ(journal(), (Strings{"h:start", "h:update", "h:late"}));
    journal().clear();
    o->setActive(false);
    w.step();
    // Switching off writes one disable, and the step after it adds no update or late entry.
    EXPECT_EQ(journal(), (Strings{"h:disable"}));
}

// The child is disabled through its parent while its own flag stays true, which is why activeSelf
// and activeInHierarchy differ here.
TEST(Hooks, HidingAParentDisablesTheWholeSubtree) {
    EngineWorld w(kPair);
    engine::Object* copy = w->instantiate({"Pair"});
    w.step();
    journal().clear();
    copy->setActive(false);
    EXPECT_EQ(journal(), (Strings{"parent:disable", "child:disable"}));
    EXPECT_FALSE(copy->findChild("Child")->activeInHierarchy());
    EXPECT_TRUE(copy->findChild("Child")->activeSelf());
}

// Unlike an inactive object, a disabled behaviour on an active one does get its create. Enable and
// start come only once it is switched on.
TEST(Hooks, DisabledBehaviourIsCreatedButNotEnabledNorUpdated) {
    EngineWorld w(testing_support::AssetFiles{
        {"templates/Off.json", R"({"components": [{"type": "Recorder", "label": "off", "enabled": false}]})"}});
    engine::Object* o = w->instantiate({"Off"});
    w.step();
    EXPECT_EQ(journal(), (Strings{"off:create"}));
    journal().clear();
    o->getComponent<Recorder>()->setEnabled(true);
    w.step();
    EXPECT_EQ(journal(), (Strings{"off:enable", "off:start", "off:update", "off:late"}));
}

TEST(Hooks, FrameOrderIsInputUpdatePhysicsRoutinesLateEndThenDrawingApart) {
    struct Probe : engine::System {
        void physicsStep(float) override { journal().push_back("physics"); }
        void render() override { journal().push_back("render"); }
    };
    EngineWorld w(testing_support::AssetFiles{
        {"templates/Doomed.json", R"({"components": [{"type": "Recorder", "label": "doomed"}]})"}});
    w->types().add<Ordered>();
    w->addSystem(std::make_unique<Probe>());
    w->createObject("Ordered")->addComponent<Ordered>();
    // This first step gets Ordered's start out of the way, so the journal compared below holds one
    // ordinary step with its routine already running.
    w.step();
    // A copy is named with "(Clone)" at the end, so it has to be renamed for Ordered's find to
    // reach it.
    w->instantiate({"Doomed"})->setName("Doomed");
    journal().clear();
    engine::FrameInput input;
    input.keysDown[static_cast<int>(engine::Key::Back)] = true;
    w->step(1.0f / 60.0f, input);
    // Ordered asks for the destruction in its update, yet the doomed object still gets its own
    // update and late call; disable and destroy close the step.
    EXPECT_EQ(journal(), (Strings{"doomed:start", "update saw back", "doomed:update", "physics", "routine",
                                  "delayed call", "late", "doomed:late", "doomed:disable", "doomed:destroy"}));
    journal().clear();
    w->draw();
    EXPECT_EQ(journal(), (Strings{"render"})) << "drawing runs no hooks";
}

// One notice covers both behaviours of the copy and comes after their create and enable. The
// second step makes none, so no notice appears in it.
TEST(Hooks, SystemsHearOfBehavioursMadeAtTheEndOfTheStepThatMadeThemOnly) {
    struct Probe : engine::System {
        void behavioursMade() override { journal().push_back("made"); }
    };
    EngineWorld w(kPair);
    w->types().add<Spawner>();
    w->addSystem(std::make_unique<Probe>());
    w->createObject("Spawner")->addComponent<Spawner>();  // between steps: drawing takes care of it
    w.step();
    EXPECT_EQ(journal(), (Strings{"parent:create", "parent:enable", "child:create", "child:enable", "made"}));
    journal().clear();
    w.step();
    EXPECT_EQ(journal(),
              (Strings{"parent:start", "child:start", "parent:update", "child:update", "parent:late", "child:late"}));
}
