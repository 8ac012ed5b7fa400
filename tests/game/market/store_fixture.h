#pragma once
// A real World with the authored start-up scene (logger and store) and a fresh data folder per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/register_core.h"
#include "engine/world.h"
#include "market/Store.h"
#include "market/register_market.h"
#include "platform/register_platform.h"

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarmiro-market-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
    }

    void TearDown() override {
        world.reset();
        Market::Store::setOldPersistentFolderSource({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Starts the game as a player does: the start-up scene makes the logger and the store.
    Market::Store& startGame() {
        world.reset();
        world = std::make_unique<engine::World>(engine::WorldConfig{TARMIRO_ASSETS_DIR, dataDir, 1});
        registerPlatformTypes(world->types());
        registerMarketTypes(world->types());
        registerCoreTypes(world->types());  // the start-up scene's camera fits itself to the screen
        world->loadSceneNow("SceneStartup");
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

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
};
