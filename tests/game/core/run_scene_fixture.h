#pragma once
// The real run scene ("SceneIngame") on the shared scene fixture.
// Helpers place the skater, set its speed, read and write authored fields by name, and keep a spawner
// from laying anything, so that a test sees only what it lays itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GuiHud.h"
#include "core/Skater.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"
#include "register_types.h"
#include "support/scene_fixture.h"

namespace run_scene {

class RunScene : public testing_support::SceneFixture {
public:
    explicit RunScene(std::uint64_t seed = 1) : SceneFixture({.scene = "SceneIngame", .seed = seed}) {
        start();  // the run is built and the spawners take their first turn
        // The tests steer the skater themselves; the HUD would overwrite its axis every frame.
        if (engine::Object* hud = Game::Instance()->getGuiHud())
            if (auto* input = hud->getComponent<GuiHud>()) input->setEnabled(false);
    }

    void step(int frames = 1) { steps(frames); }

    Game& game() { return *Game::Instance(); }
    engine::Object& skater() { return *game().getSkater(); }
    Skater& skaterControl() { return *skater().getComponent<Skater>(); }
    engine::Rigidbody& skaterBody() { return *skater().getComponent<engine::Rigidbody>(); }

    // Puts the skater at (x, 0.1, z) moving forward at `speed`; a skater far to the side (x = 50)
    // meets none of the obstacles, cars or pickups that lie in the lanes.
    void placeSkater(float z, float speed, float x = 0.0f) {
        skater().setPosition({x, 0.1f, z});
        skaterBody().setVelocity({0.0f, 0.0f, speed});
    }

    template <class T>
    T& spawner() {
        return *world.findObjectOfType<T>();
    }
    template <class T>
    void silence() {
        spawner<T>().setEnabled(false);
    }

    // The direct children of the container object with that name.
    std::vector<engine::Object*> contents(const std::string& container) {
        engine::Object* c = world.find(container);
        return c ? c->children() : std::vector<engine::Object*>{};
    }

    engine::Object* make(const std::string& templateName, const engine::Vec3& at, engine::Object* parent = nullptr) {
        return world.instantiate({templateName}, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    }
};

}  // namespace run_scene
