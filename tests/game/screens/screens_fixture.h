#pragma once
// The real scenes with the start-up singletons, an ad binding whose answers the test sets, and
// scripted touches at the screen positions of buttons as the GUI camera shows them.
#include <gtest/gtest.h>
#include <unistd.h>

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

inline std::filesystem::path freshDataDir() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tarmiro-screens-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}

class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() : dataDir(freshDataDir()), world(engine::WorldConfig{TARMIRO_ASSETS_DIR, dataDir, 11}) {
        registerGameTypes(world.types());
        QbAds::overridePlatform([this](PlatformCallback callback) {
            auto binding = std::make_unique<ScriptedAds>(std::move(callback));
            ads = binding.get();
            return binding;
        });
        Configuration::Instance().setInMainMenu();
    }
    ~ScreensTest() override {
        QbAds::overridePlatform({});
        std::filesystem::remove_all(dataDir);
    }

    // Starts a scene by name as `--scene` does: the persistent objects first, once per world.
    void startScene(const std::string& name, int coinsBeforeTheRun = 0) {
        if (!QbAds::GetInstance()) world.createPersistentObjects();
        if (coinsBeforeTheRun) Market::Store::Instance()->GiveCoins(static_cast<float>(coinsBeforeTheRun));
        world.loadSceneNow(name);
        step();
    }

    void step(engine::FrameInput input = {}) { world.step(1.0f / 60.0f, std::move(input)); }
    void stepSeconds(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) step();
    }
    // Steps until `done` holds, at most `maxFrames`; false when it never did.
    template <class F>
    bool stepUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    engine::Object* find(const std::string& name) { return world.find(name); }
    engine::Object* button(const std::string& screen, const std::string& path) {
        engine::Object* root = find(screen);
        return root ? root->findChild(path) : nullptr;
    }

    engine::Vec2 screenPointOf(const engine::Object* object) {
        const engine::Camera* camera = engine::Camera::find(world, "Gui Camera");
        EXPECT_NE(camera, nullptr);
        const engine::Vec3 p = camera->worldToScreenPoint(object->position());
        return {p.x, p.y};
    }
    static engine::Touch touch(int finger, engine::TouchPhase phase, engine::Vec2 at) {
        engine::Touch t;
        t.fingerId = finger;
        t.phase = phase;
        t.position = at;
        return t;
    }
    // A finger put down on the object in one frame and lifted in the next.
    void tap(const engine::Object* object) {
        ASSERT_NE(object, nullptr);
        const engine::Vec2 at = screenPointOf(object);
        step({{touch(0, engine::TouchPhase::Began, at)}});
        step({{touch(0, engine::TouchPhase::Ended, at)}});
    }
    void pressBack() {
        engine::FrameInput input;
        input.keysDown[static_cast<int>(engine::Key::Back)] = true;
        step(std::move(input));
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

    std::filesystem::path dataDir;
    engine::World world;
    ScriptedAds* ads = nullptr;
};

}  // namespace screens_test
