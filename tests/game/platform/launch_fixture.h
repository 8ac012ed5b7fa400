#pragma once
// The real start-up scene in a fresh world: the launcher, the persistent singletons and the consent
// dialogs, with a FakePlatform as the ad bridge's binding and a captured log. Stored answers and the
// consent layer's answers are set before the first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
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
#include "register_types.h"

namespace launch_test {

using platform_test::FakePlatform;

class LaunchTest : public ::testing::Test {
protected:
    LaunchTest() : dataDir(scratch.path() / "data"), world(engine::WorldConfig{TARMIRO_ASSETS_DIR, dataDir, 7}) {
        registerGameTypes(world.types());
    }

    // Loads the start-up scene; `stored` is the consent answer left by an earlier launch.
    void start(std::optional<PrivacyConsentStatus> stored = {}) {
        if (stored) {
            world.preferences().setInt("Consent_value", static_cast<std::int32_t>(*stored));
            world.preferences().save();
        }
        QbAds::overridePlatform([this](PlatformCallback) {
            auto binding = std::make_unique<FakePlatform>(platformCalls);
            fake = binding.get();
            return binding;
        });
        world.loadSceneNow("SceneStartup");
        QbAds::overridePlatform({});
        privacy = PrivacyManager::Instance();
        ASSERT_NE(privacy, nullptr);
        consent = privacy->localConsent();
        ASSERT_NE(consent, nullptr);
    }

    void step(engine::FrameInput input = {}) { world.step(1.0f / 60, std::move(input)); }
    void stepSeconds(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) step();
    }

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
    void pressBack() {
        engine::FrameInput input;
        input.keysDown[static_cast<int>(engine::Key::Back)] = true;
        step(std::move(input));
    }

    engine::LogCapture log;
    testing_support::TempDir scratch;  // removed after the world, whose last writes go there
    std::filesystem::path dataDir;     // fresh: not made yet
    engine::World world;
    std::vector<std::string> platformCalls;
    FakePlatform* fake = nullptr;
    PrivacyManager* privacy = nullptr;
    LocalConsentSdk* consent = nullptr;
};

}  // namespace launch_test
