/*
 * Exercises the game's settings against engine worlds made for each test. Values go in through
 * Configuration and are checked through it or directly in the world's preferences, which hold them
 * under string keys. The world is always made before Configuration::Instance() is called, since
 * the settings read and write through it.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "market/Configuration.h"
#include "support/engine_world.h"

using testing_support::EngineWorld;

TEST(Configuration, FreshInstallDefaults) {
    EngineWorld w;
    Configuration& c = Configuration::Instance();
    EXPECT_EQ(c.getCamara(), 3);
    EXPECT_EQ(c.getInputMode(), eInputMode::gestures);
    EXPECT_EQ(c.getSkaterType(), eSkaterType::skater0);
    EXPECT_TRUE(c.getSound());
    EXPECT_FALSE(c.getTutorialShowed());
    EXPECT_EQ(c.getBestScore(), 0);
    EXPECT_FALSE(c.getInputSelectionShowed());
    EXPECT_FALSE(c.getLoginLeaderboardShowed());
    EXPECT_FALSE(w->preferences().hasKey("Camara")) << "defaults are not written back";
}

TEST(Configuration, ValuesPersistUnderTheirKeysAcrossLaunches) {
    testing_support::TempDir data;
    testing_support::TempDir assets;
    {
        // The inner scope ends this world before the second opens the same folders, as a new
        // launch would; the TempDirs sit outside it so that the files last.
        engine::World world({assets.path(), data.path(), 1});
        Configuration& c = Configuration::Instance();
        c.setCamara(1);
        c.setInputMode(eInputMode::buttons);
        c.setSkaterType(eSkaterType::skaterBlocked);
        c.setTutorialShowed();
        c.reportScore(42);
        // The two worlds share nothing but their folders, so the values have to be on disk before
        // this one ends.
        world.preferences().save();
    }
    engine::World world({assets.path(), data.path(), 1});
    Configuration& c = Configuration::Instance();
    // Reading the raw key pins its spelling: under a renamed key, values already stored would no
    // longer be found.
    EXPECT_EQ(world.preferences().getInt("Camara"), 1);
    EXPECT_EQ(c.getInputMode(), eInputMode::buttons);
    EXPECT_EQ(c.getSkaterType(), eSkaterType::skaterBlocked) << "out-of-range skater types come back unchanged";
    EXPECT_TRUE(c.getTutorialShowed());
    EXPECT_EQ(world.preferences().getInt("BestScore"), 42);
}

TEST(Configuration, BestScoreOnlyRises) {
    EngineWorld w;
    Configuration& c = Configuration::Instance();
    // Pairs of the score reported and the best expected after it, applied in order: -5 leaves the
    // initial 0, 7 stays below 10, and 11 raises it.
    const std::pair<int, int> steps[] = {{-5, 0}, {10, 10}, {10, 10}, {7, 10}, {11, 11}};
    for (const auto& [reported, best] : steps) {
        c.reportScore(reported);
        EXPECT_EQ(c.getBestScore(), best) << "after reporting " << reported;
    }
}

TEST(Configuration, SoundToggleAndFlagValues) {
    EngineWorld w;
    Configuration& c = Configuration::Instance();
    // changeSound returns the new state, so the default of on gives false first and true next.
    EXPECT_FALSE(c.changeSound());
    EXPECT_TRUE(c.changeSound());
    w->preferences().setInt("Sound", 2);
    EXPECT_FALSE(c.getSound()) << "any value but 1 is off";
    // The stored 2 counts as off, so the toggle turns the sound on and replaces the 2 with 1.
    EXPECT_TRUE(c.changeSound());
    EXPECT_EQ(w->preferences().getInt("Sound"), 1);
    w->preferences().setInt("TutorialShowed", 2);
    EXPECT_FALSE(c.getTutorialShowed());
}

TEST(Configuration, CurrentScreenIsKeptInMemory) {
    EngineWorld w;
    Configuration& c = Configuration::Instance();
    c.setInGame();
    EXPECT_EQ(c.getScene(), eScene::ingame);
    c.setInSkaterSelection();
    EXPECT_EQ(c.getScene(), eScene::skaterselection);
    c.setIntutorial();
    EXPECT_EQ(c.getScene(), eScene::tutorial);
    c.setInGameOver();
    EXPECT_EQ(c.getScene(), eScene::gameover);
    c.setInMainMenu();
    EXPECT_EQ(c.getScene(), eScene::mainmenu);
    EXPECT_FALSE(w->preferences().dirty()) << "the current screen is never stored";
}

#include "market/Store.h"
#include "support/scene_fixture.h"

TEST(Configuration, ResetGameWipesPreferencesAndInventory) {
    testing_support::SceneFixture game({.seed = 1, .platform = "Headless"});
    engine::World& world = game.world;
    world.createPersistentObjects();
    Market::Store* store = Market::Store::Instance();
    ASSERT_NE(store, nullptr);
    store->GiveCoins(250);
    Configuration& c = Configuration::Instance();
    c.reportScore(99);
    c.setCamara(0);
    // Written past Configuration, so its absence at the end shows that the reset reaches beyond
    // the values set through that class.
    world.preferences().setInt("Consent_value", 1);
    // The capture has to be in place before resetGame, which announces itself at error level.
    engine::LogCapture log;
    c.resetGame();
    EXPECT_TRUE(
        log.containsExactly(engine::LogLevel::Error, "********************   RESET GAME   ********************"));
    EXPECT_EQ(c.getBestScore(), 0);
    EXPECT_EQ(c.getCamara(), 3);
    EXPECT_FALSE(world.preferences().hasKey("Consent_value"));
    // The pointer was taken before the reset: the test relies on the store object staying and its
    // 250 coins being emptied in place.
    EXPECT_EQ(store->FindCoin()->Stock(), 0.0f);
}
