#pragma once
// The real run scene with its HUD and skater live, on the shared scene fixture: scripted touches and
// tilt reach the HUD as a player's would.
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
#include "support/scene_fixture.h"

namespace hud_test {

using Prefs = std::vector<std::pair<std::string, int>>;
using testing_support::tilt;
using testing_support::touch;
using testing_support::touches;

class RunScene : public testing_support::SceneFixture {
public:
    // `prefs` are stored before the scene loads, as a player's earlier choices would be.
    // The first frame builds the run; the second starts the HUD and the skater.
    explicit RunScene(const Prefs& prefs = {})
        : SceneFixture({.scene = "SceneIngame", .startFrames = 2, .prefs = prefs}) {
        start();
    }

    void reload() { start(); }

    // Stops the obstacle spawner and clears what it laid, for tests that ride longer than the few
    // seconds before the street's first obstacle.
    void withoutTraffic() {
        if (engine::Object* spawner = world.find("ObjectSpawner")) spawner->setActive(false);
        if (engine::Object* obstacles = world.find("Obstacles")) world.destroy(obstacles);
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
    engine::Vec2 screenPointOf(std::string_view path) { return SceneFixture::screenPointOf(hudPart(path)); }
};

}  // namespace hud_test
