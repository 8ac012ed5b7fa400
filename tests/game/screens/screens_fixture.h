#pragma once
// The real scenes on the shared scene fixture, with an ad binding whose answers the test sets, and
// scripted touches at the screen positions of buttons as the GUI camera shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Skater.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "market/Configuration.h"
#include "market/SaveFile.h"
#include "market/Store.h"
#include "platform/EditorPlatform.h"
#include "platform/QbAds.h"
#include "register_types.h"
#include "support/scene_fixture.h"

namespace screens_test {

// The desktop binding (Load and Lose answered at once unless the test holds them back), with a
// rewarded video whose availability the test sets and whose closing it controls.
class ScriptedAds : public EditorPlatform {
public:
    using EditorPlatform::EditorPlatform;
    bool IsRewardedAvailable() override { return rewardedAvailable; }
    void ShowRewarded() override { ++rewardedShown; }
    void OnLose() override {
        ++losesAsked;
        if (answerLose) EditorPlatform::OnLose();
    }
    void OnLoaded() override {
        if (answerLoaded) EditorPlatform::OnLoaded();
    }
    void CloseApp() override { ++closeAppCalls; }
    void ShowRate() override { ++ratesShown; }
    void OnShare() override { ++sharesShown; }
    void closeRewarded(bool completed) { Callback("onAdRewardedClosedResult", completed ? "true" : "false"); }
    void closeLose() { Callback("onAdLoseClosedResult", "true"); }
    void closeLoad() { Callback("onAdLoadClosedResult", "false"); }

    bool rewardedAvailable = false;
    bool answerLose = true;
    bool answerLoaded = true;
    int rewardedShown = 0;
    int losesAsked = 0;
    int closeAppCalls = 0;
    int ratesShown = 0;
    int sharesShown = 0;
};

using testing_support::touch;

class ScreensTest : public ::testing::Test, public testing_support::SceneFixture {
protected:
    ScreensTest()
        : SceneFixture({.seed = 11, .ads = [this](PlatformCallback callback) {
                            auto binding = std::make_unique<ScriptedAds>(std::move(callback));
                            ads = binding.get();
                            return binding;
                        }}) {
        Configuration::Instance().setInMainMenu();
    }

    // Starts a scene by name as `--scene` does, with `coinsBeforeTheRun` in the stock.
    void startScene(const std::string& name, int coinsBeforeTheRun = 0) {
        start(name, [&] {
            if (coinsBeforeTheRun) Market::Store::Instance()->GiveCoins(static_cast<float>(coinsBeforeTheRun));
        });
    }

    engine::Object* button(const std::string& screen, const std::string& path) {
        engine::Object* root = find(screen);
        return root ? root->findChild(path) : nullptr;
    }
    using SceneFixture::screenPointOf;
    engine::Vec2 screenPointOf(const engine::Object* object) {
        EXPECT_NE(object, nullptr);
        return object ? screenPointOf(*object) : engine::Vec2{};
    }
    using SceneFixture::tap;
    void tap(const engine::Object* object) {
        ASSERT_NE(object, nullptr);
        tap(*object);
    }
    // Sends the skater to `distance`, lets it crash there and waits for the continue offer or game over.
    void crashAt(float distance) {
        Game* game = Game::Instance();
        ASSERT_NE(game, nullptr);
        auto* skater = game->getSkater()->getComponent<Skater>();
        // Only the coins a test gives count: no pickups are laid or left where the skater lands.
        for (const char* spawner : {"CoinSpawner", "PowerUpsSpawner"})
            if (engine::Object* o = find(spawner))
                for (const auto& b : o->behaviours()) b->setEnabled(false);
        for (const char* container : {"Coins", "PowerUps"})
            if (engine::Object* c = find(container))
                for (engine::Object* pickup : c->children()) world.destroy(pickup);
        step();
        skater->reset(distance);
        step();
        skater->setCollision(false);
        ASSERT_TRUE(stepUntil([&] { return find("GuiContinue(Clone)") || find("GuiGameOver(Clone)"); }, 180));
        step();  // the screen starts
    }

    // One number of the save file (a currency's "Stock", a ticket's "Quantity"); -1 when there is no
    // readable save file.
    double savedNumber(const char* group, const std::string& id, const char* field) {
        std::ifstream in(std::filesystem::path(world.files().persistentDataPath()) / "inventory.json");
        if (!in) return -1;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto reading = Market::SaveFile::read(text, "TARMIRO-INVENTORY-1");
        if (!reading.root) return -1;
        return std::stod((*reading.root)[group][id][field].get<std::string>());
    }
    double savedCoins() { return savedNumber("Currencies", "coin", "Stock"); }
    double savedTicketQuantity(const std::string& id) { return savedNumber("Tickets", id, "Quantity"); }

    ScriptedAds* ads = nullptr;
};

}  // namespace screens_test
