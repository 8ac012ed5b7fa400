#pragma once
// The real run scene over the real assets: the persistent objects, "SceneIngame" with its HUD and
// skater, stepped at 1/60 with scripted touches and tilt. The ad bridge talks to a fake binding
// that notes every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/GuiHud.h"
#include "core/Skater.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/platform/platform_fixture.h"
#include "platform/QbAds.h"
#include "register_types.h"
#include "support/temp_dir.h"

namespace hud_test {

using Prefs = std::vector<std::pair<std::string, int>>;

inline engine::Touch touch(int finger, engine::TouchPhase phase, engine::Vec2 position) {
    engine::Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = position;
    return t;
}

inline engine::FrameInput touches(std::vector<engine::Touch> list) {
    engine::FrameInput in;
    in.touches = std::move(list);
    return in;
}

inline engine::FrameInput tilt(float x) {
    engine::FrameInput in;
    in.acceleration = {x, 0.0f, -1.0f};
    return in;
}

class RunScene {
public:
    // `prefs` are stored before the scene loads, as a player's earlier choices would be.
    explicit RunScene(const Prefs& prefs = {}) {
        _world = std::make_unique<engine::World>(engine::WorldConfig{TARMIRO_ASSETS_DIR, _data.path(), 7});
        registerGameTypes(_world->types());
        for (const auto& [key, value] : prefs) _world->preferences().setInt(key, value);
        QbAds::overridePlatform([this](PlatformCallback) {
            return std::make_unique<platform_test::FakePlatform>(platformCalls);
        });
        _world->createPersistentObjects();
        QbAds::overridePlatform({});
        _world->loadSceneNow("SceneIngame");
        // The first frame builds the run; the second starts the HUD and the skater.
        step();
        step();
    }

    engine::World& world() { return *_world; }
    void step(engine::FrameInput in = {}) { _world->step(1.0f / 60.0f, std::move(in)); }
    void reload() {
        _world->loadSceneNow("SceneIngame");
        step();
        step();
    }

    Game& game() { return *Game::Instance(); }
    engine::Object& hudObject() {
        engine::Object* hud = game().getGuiHud();
        EXPECT_NE(hud, nullptr) << "the run has no HUD";
        return *hud;
    }
    GuiHud& hud() { return *hudObject().getComponent<GuiHud>(); }
    Skater& skater() { return *game().getSkater()->getComponent<Skater>(); }
    engine::Object& hudPart(std::string_view path) {
        engine::Object* part = hudObject().findChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    // Where a part of the HUD appears on the screen, as the "Gui Camera" sees it.
    engine::Vec2 screenPointOf(std::string_view path) {
        const engine::Camera* camera = engine::Camera::find(*_world, "Gui Camera");
        const engine::Vec3 p = camera->worldToScreenPoint(hudPart(path).position());
        return {p.x, p.y};
    }
    int platformCallsNamed(const std::string& name) const {
        return static_cast<int>(std::count(platformCalls.begin(), platformCalls.end(), name));
    }

    std::vector<std::string> platformCalls;

private:
    testing_support::TempDir _data;
    std::unique_ptr<engine::World> _world;
};

}  // namespace hud_test
