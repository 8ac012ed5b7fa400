// The phone's lifecycle in the real run scene, driven by an input script as a headless run is: going
// to the background pauses the run as the pause button does, silences the sound and leaves the
// preferences and the save file on the disk; coming back, the sound resumes and the run stays paused
// until the player resumes it.
#include <gtest/gtest.h>

#include "backend/headless/input_script.h"
#include "core/Game.h"
#include "engine/audio.h"
#include "engine/world.h"
#include "support/scene_fixture.h"

TEST(GameLifecycle, TheBackgroundPausesTheRunAndWritesTheDataAndTheFrontKeepsItPaused) {
    testing_support::SceneFixture game({.seed = 1, .platform = "Headless"});
    engine::World& world = game.world;
    const testing_support::TempDir& data = game.data();
    world.createPersistentObjects();
    world.loadSceneNow("SceneIngame");
    std::string error;
    auto script = engine::InputScript::parse("60 background\n90 foreground\n", error);
    ASSERT_TRUE(script) << error;
    auto& device = world.system<engine::AudioSystem>()->device();
    const auto run = [&](long from, long to) {
        for (long f = from; f <= to; ++f) world.step(1.0f / 60.0f, script->frame(f, world.platform()));
    };

    run(1, 59);
    ASSERT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "preferences.json"));
    std::filesystem::remove(data.path() / "inventory.json");

    run(60, 60);
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_NE(world.find("GuiOptions(Clone)"), nullptr) << "paused as the pause button pauses";
    EXPECT_TRUE(device.paused());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "preferences.json"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "inventory.json"));

    run(61, 120);
    EXPECT_FALSE(device.paused());
    EXPECT_EQ(world.timeScale(), 0.0f) << "back in front, the run waits for the player";
    EXPECT_NE(world.find("GuiOptions(Clone)"), nullptr);
}
