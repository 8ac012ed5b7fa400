#pragma once
// The real start-up scene in a fresh world of the shared scene fixture: the launcher, the persistent
// singletons and the consent dialogs, with a FakePlatform as the ad bridge's binding and a captured
// log. Stored answers and the consent layer's answers are set before the first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/LocalConsentSdk.h"
#include "platform/PrivacyManager.h"
#include "platform/QbAds.h"
#include "platform_fixture.h"
#include "support/scene_fixture.h"

namespace launch_test {

using platform_test::FakePlatform;

class LaunchTest : public ::testing::Test {
protected:
    // Loads the start-up scene; `stored` is the consent answer left by an earlier launch.
    void start(std::optional<PrivacyConsentStatus> stored = {}) {
        if (stored) {
            world.preferences().setInt("Consent_value", static_cast<std::int32_t>(*stored));
            world.preferences().save();
        }
        world.loadSceneNow("SceneStartup");
        QbAds::overridePlatform({});  // a bridge made later by the test binds as the game's would
        privacy = PrivacyManager::Instance();
        ASSERT_NE(privacy, nullptr);
        consent = privacy->localConsent();
        ASSERT_NE(consent, nullptr);
    }

    void step(engine::FrameInput input = {}) { scene.step(std::move(input)); }
    void stepSeconds(float seconds) { scene.stepSeconds(seconds); }

    std::string tmro(std::string_view tag, std::string_view message) const {
        return "TMRO: " + std::string(tag) + " - " + std::string(message);
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.text == text;
        return n;
    }
    // Where the line first appears in the log, or -1.
    int indexOf(const std::string& text) const {
        for (std::size_t i = 0; i < log.lines().size(); ++i)
            if (log.lines()[i].text == text) return static_cast<int>(i);
        return -1;
    }
    // "True", "False", or "" while the launcher has heard no consent outcome.
    std::string outcome() const {
        const std::string prefix = tmro("GameLauncher", "Privacy Request completed with result: ");
        for (const auto& l : log.lines())
            if (l.text.rfind(prefix, 0) == 0) return l.text.substr(prefix.size());
        return "";
    }

    std::int32_t stored() { return world.preferences().getInt("Consent_value", -1); }
    // The answer as written in the preferences file: what the next launch reads.
    std::int32_t flushed() const {
        std::ifstream in(dataDir / "preferences.json");
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("Consent_value")) return -1;
        return json["Consent_value"].get<std::int32_t>();
    }

    bool shown(const engine::Object* dialog) const { return dialog && dialog->activeInHierarchy(); }
    engine::Object* gdpr() const { return privacy->gdprDialog(); }
    engine::Object* ccpa() const { return privacy->ccpaDialog(); }

    // A finger put down on the object in one frame and lifted in the next, seen by the dialogs' camera.
    void tap(const engine::Object* object) {
        ASSERT_NE(object, nullptr);
        const engine::Camera* camera = engine::Camera::find(world, "Main Camera");
        ASSERT_NE(camera, nullptr);
        const engine::Vec3 p = camera->worldToScreenPoint(object->position());
        engine::Touch t;
        t.position = {p.x, p.y};
        step({{t}});
        t.phase = engine::TouchPhase::Ended;
        step({{t}});
    }
    void pressBack() { scene.pressBack(); }

    engine::LogCapture log;
    testing_support::SceneFixture scene{sceneOptions()};
    engine::World& world = scene.world;
    std::vector<std::string>& platformCalls = scene.platformCalls;
    const std::filesystem::path dataDir = scene.data().path();
    FakePlatform* fake = nullptr;
    PrivacyManager* privacy = nullptr;
    LocalConsentSdk* consent = nullptr;

private:
    testing_support::SceneOptions sceneOptions() {
        testing_support::SceneOptions options;
        options.ads = [this](PlatformCallback) {
            auto binding = std::make_unique<FakePlatform>(scene.platformCalls);
            fake = binding.get();
            return binding;
        };
        return options;
    }
};

}  // namespace launch_test
