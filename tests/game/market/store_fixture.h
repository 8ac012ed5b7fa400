#pragma once
// The real game with the authored start-up scene (logger and store) on a fresh data folder per test, in
// a world of the shared scene fixture; the game can be started again on the same folder, in a new world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/world.h"
#include "market/Store.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"

class StoreFixture : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        Market::Store::setOldPersistentFolderSource({});
    }

    // A new world of the game on the test's data folder, nothing loaded yet; the last one ends first.
    engine::World& startWorld() {
        game.reset();
        testing_support::SceneOptions options;
        options.seed = 1;
        options.platform = "Headless";  // the bridge binds as the headless game's does
        options.data = data;
        game = std::make_unique<testing_support::SceneFixture>(std::move(options));
        return game->world;
    }
    // Starts the game as a player does: the start-up scene makes the logger and the store.
    Market::Store& startGame() {
        startWorld().loadSceneNow("SceneStartup");
        Market::Store* store = Market::Store::Instance();
        EXPECT_NE(store, nullptr);
        return *store;
    }

    std::string savePath() const { return (dataDir / "inventory.json").string(); }
    static std::string legacyFolder(int index) {
        static const char* kCards[] = {"ext_card", "external_sd", "ext_sd", "external", "extSdCard", "externalSdCard"};
        return std::string("legacy/mnt/") + kCards[index - 1] + "/Android/data/com.quovalent.lanerush/files";
    }

    void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string readText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    engine::Json savedFile() const { return engine::Json::parse(readText(savePath())); }

    // A save file of this game with the given coins and an "iman" level; other records absent.
    static std::string saveText(const std::string& coins, const std::string& imanLevel = "0") {
        return R"({"Key":"TARMIRO-INVENTORY-1","Reward Date":"2024-03-05 17:04:09",)"
               R"("Currencies":{"coin":{"Stock":")" +
               coins + R"("}},"Tickets":{"iman":{"Equipped":"False","Quantity":")" + imanLevel + R"("}}})";
    }

    std::shared_ptr<testing_support::TempDir> data = std::make_shared<testing_support::TempDir>();
    std::filesystem::path dataDir = data->path();
    std::unique_ptr<testing_support::SceneFixture> game;  // the game running now, if any
};
