#pragma once
// The start-up singletons (Logger, QbAds, GameServicesManager) in a fresh world of the shared scene
// fixture, a captured log, and the ad bridge's binding chosen by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/QbAds.h"
#include "platform_fixture.h"
#include "support/scene_fixture.h"

namespace platform_test {

// `binding` chooses the bridge's binding: "fake" for a FakePlatform noting into `platformCalls`, or a
// platform name ("Headless", "LinuxPlayer", "Android", ...) whose own binding the bridge takes.
class PlatformTest : public ::testing::Test {
protected:
    explicit PlatformTest(const std::string& binding = "fake") : scene(sceneOptions(binding)) {
        world.createPersistentObjects();
        QbAds::overridePlatform({});  // a bridge made later by the test binds as the game's would
        ads = QbAds::GetInstance();
    }

    void stepSeconds(float seconds) { scene.stepSeconds(seconds); }
    bool logged(std::string_view tag, std::string_view message) const {
        return log.containsExactly(engine::LogLevel::Info, "TMRO: " + std::string(tag) + " - " + std::string(message));
    }
    int countLogged(std::string_view tag, std::string_view message) const {
        const std::string text = "TMRO: " + std::string(tag) + " - " + std::string(message);
        int n = 0;
        for (const auto& l : log.lines()) n += l.text == text;
        return n;
    }

    engine::LogCapture log;
    testing_support::SceneFixture scene;
    engine::World& world = scene.world;
    std::vector<std::string>& platformCalls = scene.platformCalls;
    const std::filesystem::path dataDir = scene.data().path();
    std::vector<std::string> heard;
    FakePlatform* fake = nullptr;
    PlatformCallback callback;
    QbAds* ads = nullptr;

private:
    testing_support::SceneOptions sceneOptions(const std::string& binding) {
        testing_support::SceneOptions options;
        if (binding != "fake") {
            options.platform = binding;
            return options;
        }
        options.ads = [this](PlatformCallback heardBy) {
            callback = std::move(heardBy);
            auto noting = std::make_unique<FakePlatform>(scene.platformCalls);
            fake = noting.get();
            return noting;
        };
        return options;
    }
};

}  // namespace platform_test
