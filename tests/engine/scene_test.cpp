/*
 * Loads small scenes from files handed to the test world and checks when a scene change happens
 * and what outlives it. loadSceneNow acts at once, while loadScene only records the request and
 * the next step carries it out at its end. Handles watch objects across the change, because they
 * turn false when their object is destroyed, where a plain pointer would dangle.
 */
#include <gtest/gtest.h>

#include "support/engine_world.h"

using testing_support::EngineWorld;
using testing_support::journal;
using Strings = std::vector<std::string>;

namespace {
// Fresh refers to Other/Inner, which comes later in the same scene, so the reference can be
// resolved only after that object has been made.
const std::vector<std::pair<std::string, std::string>> kScenes = {
    {"build.json", R"({"scenes": ["First", "Second"], "persistent": ["Keeper"]})"},
    {"templates/Keeper.json", R"({"components": [{"type": "Recorder", "label": "keeper"}]})"},
    {"scenes/First.json", R"({"objects": [
        {"name": "Stay", "persistent": true, "children": [{"name": "Below"}]},
        {"name": "Go", "components": [{"type": "Recorder", "label": "go"}]}
    ]})"},
    {"scenes/Second.json", R"({"objects": [
        {"name": "Fresh", "components": [{"type": "Recorder", "label": "fresh", "target": {"ref": "Other/Inner"}}]},
        {"name": "Other", "children": [{"name": "Inner"}]}
    ]})"}};
}

TEST(Scenes, LoadingTakesEffectAtTheEndOfTheFrameAndKeepsOnlyPersistentRoots) {
    EngineWorld w(kScenes);
    w->loadSceneNow("First");
    engine::Handle<engine::Object> stay(w->find("Stay"));
    engine::Handle<engine::Object> below(w->find("Below"));
    engine::Handle<engine::Object> go(w->find("Go"));
    w.step();
    journal().clear();
    w->loadScene("Second");
    EXPECT_EQ(w->sceneName(), "First");
    EXPECT_TRUE(go);
    w.step();
    EXPECT_EQ(w->sceneName(), "Second");
    EXPECT_TRUE(stay);
    EXPECT_TRUE(below) << "children of a persistent root survive with it";
    EXPECT_FALSE(go);
    // The old scene gets its whole frame and is torn down before the new one is created. Fresh has
    // no update yet, as its first comes with the next frame.
    EXPECT_EQ(journal(), (Strings{"go:update", "go:late", "go:disable", "go:destroy", "fresh:create", "fresh:enable"}));
}

TEST(Scenes, ReferencesResolveAcrossTheScenesOwnObjects) {
    EngineWorld w(kScenes);
    w->loadSceneNow("Second");
    auto* r = w->find("Fresh")->getComponent<testing_support::Recorder>();
    ASSERT_TRUE(r->target);
    EXPECT_EQ(r->target.get(), w->find("Inner"));
}

TEST(Scenes, PersistentTemplatesComeFirstWhenAScenesIsStartedByName) {
    EngineWorld w(kScenes);
    w->createPersistentObjects();
    w->loadSceneNow("Second");
    ASSERT_NE(w->find("Keeper"), nullptr) << "made without the (Clone) suffix, as in the start-up scene";
    EXPECT_TRUE(w->find("Keeper")->persistent());
}

TEST(Scenes, UnknownSceneIsLoggedAndIgnored) {
    EngineWorld w(kScenes);
    w->loadSceneNow("First");
    engine::LogCapture log;
    w->loadScene("Nowhere");
    // A scene change waits for the end of the frame, so without this step the unchanged name would
    // prove nothing.
    w.step();
    EXPECT_EQ(w->sceneName(), "First");
    EXPECT_TRUE(log.contains("unknown scene 'Nowhere'"));
}
