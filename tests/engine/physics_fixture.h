/*
 * Builds a throwaway world on disk and in memory for physics tests. A Scene writes a small assets
 * folder, starts a world from it, registers ContactRecorder and removes the folder when it goes.
 * Tests then make objects with box(), advance time with step() and read what was touched through
 * recorder(). Objects made by box() carry a recorder, while those from the Cart template do not.
 */
#pragma once
// A small world for physics tests: its own assets folder with a layer matrix, objects built in code.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/colliders.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/wheel.h"
#include "engine/world.h"

namespace physics_test {

// These numbers must agree with the layers written into build.json below, because box() sets
// layers by number while the ignore list and the template use names.
enum Layer { kDefault = 0, kCoin = 8, kObstacle = 9, kCar = 10, kGhost = 11 };

// Counts the contacts its object receives.
class ContactRecorder final : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ContactRecorder)

public:
    static void reflect(engine::TypeBuilder&) {}
    struct Entry {
        // Stored as text and not as a pointer, so an entry can still be read after the other
        // object has been destroyed.
        std::string other;
        std::string otherBody;
        bool trigger;
    };
    std::vector<Entry> entries;
    int triggers() const { return count(true); }
    int collisions() const { return count(false); }

protected:
    void onTriggerEnter(const engine::Contact& c) override {
        entries.push_back({c.other->name(), c.otherBody->name(), true});
    }
    void onCollisionEnter(const engine::Contact& c) override {
        entries.push_back({c.other->name(), c.otherBody->name(), false});
    }

private:
    int count(bool trigger) const {
        int n = 0;
        for (const Entry& e : entries) n += e.trigger == trigger;
        return n;
    }
};

// A folder of its own for each scene: tests run in parallel processes.
inline std::filesystem::path scratch(const std::string& name) {
    // The process id keeps parallel processes apart; within one process only the name does, so two
    // scenes alive together need different names.
    return std::filesystem::temp_directory_path() / ("tarmiro-physics-" + std::to_string(getpid()) + "-" + name);
}

// Clears the folder first, so files left by an earlier run cannot mix in. Each stream is a
// temporary that closes at the end of its statement, so the files are complete before the world is
// built.
inline std::filesystem::path makeAssets(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
    // Gravity is a round 10, and the fixed step is as long as the frames that step() runs, which
    // keeps expected values easy to work out by hand.
    std::ofstream(dir / "build.json") << R"({
      "scenes": ["Empty"],
      "layers": {"Default": 0, "Coin": 8, "Obstacle": 9, "Car": 10, "Ghost": 11},
      "physics": {"gravity": [0, -10, 0], "fixedStep": 0.0166667, "maxSubSteps": 8,
                  "ignore": [["Coin", "Coin"], ["Ghost", "Obstacle"]]}
    })";
    // The tests rely on these sizes. The sensor, 3 long, reaches 1.5 from the centre along z and
    // the chassis 1, while the nose sphere ends at 1.5 + 0.5 = 2 in front.
    std::ofstream(dir / "templates" / "Cart.json") << R"({
      "name": "Cart",
      "layer": "Car",
      "components": [{"type": "Rigidbody", "mass": 2, "useGravity": false, "freezeRotationX": true,
                      "freezeRotationY": true, "freezeRotationZ": true}],
      "children": [
        {"name": "Chassis", "components": [{"type": "BoxCollider", "size": [1, 0.5, 2]}]},
        {"name": "Nose", "position": [0, 0, 1.5], "components": [{"type": "SphereCollider", "radius": 0.5}]},
        {"name": "Sensor", "components": [{"type": "CapsuleCollider", "isTrigger": true, "radius": 0.3,
                                           "height": 3, "direction": 2}]},
        {"name": "WheelFront", "position": [0, -0.3, 0.8], "components": [{"type": "Wheel", "grip": 20}]},
        {"name": "WheelRear", "position": [0, -0.3, -0.8], "components": [{"type": "Wheel", "grip": 20}]}
      ]
    })";
    // Names each of the files written above; a new one needs its line here too.
    std::ofstream(dir / "assets.index") << "build.json\nscenes/Empty.json\ntemplates/Cart.json\n";
    return dir;
}

class Scene {
public:
    explicit Scene(const std::string& name, std::uint64_t seed = 7)
        : dir(scratch(name)), world(engine::WorldConfig{makeAssets(dir / "assets"), dir / "data", seed}) {
        world.types().add<ContactRecorder>();
    }
    ~Scene() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // An object with a box collider; `body` adds a rigid body (kinematic or dynamic, without gravity).
    enum class Body { None, Kinematic, Dynamic, Falling };
    engine::Object* box(const std::string& name, engine::Vec3 position, engine::Vec3 size = engine::Vec3(1.0f),
                        int layer = kDefault, bool trigger = false, Body body = Body::None) {
        engine::Object* o = world.createObject(name);
        o->setPosition(position);
        o->setLayer(layer);
        if (body != Body::None) {
            auto* rb = o->addComponent<engine::Rigidbody>();
            // Dynamic and Falling differ only in gravity: both are moved by the simulation, while
            // a kinematic body is moved by the test.
            rb->setKinematic(body == Body::Kinematic);
            rb->setUseGravity(body == Body::Falling);
        }
        auto* c = o->addComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        o->addComponent<ContactRecorder>();
        return o;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
    }
    engine::PhysicsSystem& physics() { return engine::physics(world); }

    // Must stay declared before `world`: members are initialised in this order, and the world's
    // config is made from `dir`.
    std::filesystem::path dir;
    engine::World world;
};

// The object must have a recorder, as the pointer is followed without a check.
inline ContactRecorder& recorder(engine::Object* o) {
    return *o->getComponent<ContactRecorder>();
}

}  // namespace physics_test
