/*
 * Builds a throwaway world around one animated object for the animator tests. RiderRig writes the
 * controller and the template into temporary assets, creates the world from them, registers the
 * probe type and instantiates the template, in that order, because each step reads what the one
 * before it left. Tests then move time with run or runUntil and read the result from the
 * animator's state, the child objects and the probe's counters. The clips reach the probe through
 * method names, so the controller text and the probe's reflection have to agree.
 */
#pragma once
// A skater-like rig for the animator tests: a root with an Animator and an event probe, a "Model"
// child with a "Board" grandchild, and a controller with jump, duck, lean and fall states.
#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/temp_assets.h"
#include "engine/world.h"

namespace engine_test {

// Counts the animation events it receives; can destroy its object in a chosen frame.
class EventProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(EventProbe)
public:
    // These strings are the link to the controller: an event such as "method": "CrouchEnd" in a
    // clip names its target by this text, so a rename has to be made in both places.
    static void reflect(engine::TypeBuilder& t) {
        t.method("JumpEnd", &EventProbe::JumpEnd);
        t.method("CrouchEnd", &EventProbe::CrouchEnd);
        t.method("Tick", &EventProbe::Tick);
    }
    void JumpEnd() { ++jumpEnds; }
    void CrouchEnd() {
        ++crouchEnds;
        ++crouchEndsEver;
    }
    void Tick() { ++ticks; }

    int jumpEnds = 0;
    int crouchEnds = 0;
    int ticks = 0;
    // Compared for equality with the frame count, so a frame that has already passed triggers
    // nothing; a test has to set it ahead of time.
    long destroyInFrame = -1;
    static inline int crouchEndsEver = 0;  // outlives the probe, for tests that destroy it

protected:
    void onUpdate() override {
        if (time().frameCount == destroyInFrame) world().destroy(&object());
    }
};

// Crouch and Jump go back to Idle by exit time, LeanRight by the velocity falling under 0.5.
// FallFront has no exit of its own: once there, the "idle" trigger of the last "any" transition is
// the way back to Idle. Its clip switches the Board off at 0.5 s, halfway through the turn to 90
// degrees.
inline const char* kRiderController = R"({
  "parameters": {
    "idle": "trigger", "jump0": "trigger", "crouch": "trigger",
    "collisionFront": "trigger", "velocityX": {"type": "float", "default": 0}
  },
  "clips": {
    "Idle": {"length": 1, "loop": true,
             "curves": [{"path": "Model", "property": "position", "keys": [[0, [0, 0, 0]]]}],
             "events": [{"normalizedTime": 0.5, "method": "Tick"}]},
    "Jump": {"curves": [{"path": "Model", "property": "position",
                         "keys": [[0, [0, 0, 0]], [0.25, [0, 1.2, 0]], [0.5, [0, 0, 0]]]}],
             "events": [{"method": "JumpEnd"}]},
    "Crouch": {"length": 0.4,
               "curves": [{"path": "Model", "property": "scale", "keys": [[0, [1, 1, 1]], [0.2, [1, 0.5, 1]], [0.4, [1, 1, 1]]]}],
               "events": [{"normalizedTime": 1.0, "method": "CrouchEnd"}]},
    "LeanRight": {"loop": true, "curves": [{"path": "Model", "property": "rotation", "keys": [[0, [0, 0, -15]]]}]},
    "FallFront": {"length": 1,
                  "curves": [{"path": "Model", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [90, 0, 0]]]},
                             {"path": "Model/Board", "property": "active", "keys": [[0, true], [0.5, false]]}]}
  },
  "states": {
    "Idle": {"clip": "Idle"}, "Jump": {"clip": "Jump"}, "Crouch": {"clip": "Crouch"},
    "LeanRight": {"clip": "LeanRight"}, "FallFront": {"clip": "FallFront"}
  },
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Jump", "trigger": "jump0"},
    {"from": "Jump", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Crouch", "trigger": "crouch"},
    {"from": "Crouch", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "LeanRight", "conditions": [{"param": "velocityX", "greater": 0.5}]},
    {"from": "LeanRight", "to": "Idle", "conditions": [{"param": "velocityX", "less": 0.5}]},
    {"from": "any", "to": "FallFront", "trigger": "collisionFront"},
    {"from": "any", "to": "Idle", "trigger": "idle"}
  ]
})";

// The extra fields are pasted right after "controller": "Rider" inside the Animator's braces, so a
// non-empty argument has to begin with a comma to keep the JSON valid.
inline std::string riderTemplate(const std::string& animatorFields = "") {
    return R"({"name": "Rider", "components": [
        {"type": "Animator", "controller": "Rider")" +
           animatorFields + R"(},
        {"type": "EventProbe"}],
      "children": [{"name": "Model", "children": [{"name": "Board"}]}]})";
}

class RiderRig {
public:
    explicit RiderRig(const std::string& animatorFields = "") {
        // The counter is static and would otherwise carry counts over from an earlier rig in the
        // same process.
        EventProbe::crouchEndsEver = 0;
        assets.write("animations/Rider.json", kRiderController);
        assets.write("templates/Rider.json", riderTemplate(animatorFields));
        world = std::make_unique<engine::World>(assets.config());
        // The template names EventProbe as a component, so the type has to be known before
        // instantiate runs.
        world->types().add<EventProbe>();
        root = world->instantiate({"Rider"});
        animator = root->getComponent<engine::Animator>();
        probe = root->getComponent<EventProbe>();
        model = root->findChild("Model");
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) world->step(1.0f / 60.0f);
    }
    // Steps until the animator is in `state`, at most `frames` frames; how many it took, or -1.
    int runUntil(const std::string& state, int frames) {
        // Steps first and looks afterwards, so the smallest result is 1, even when the animator is
        // already in the state at the call.
        for (int i = 1; i <= frames; ++i) {
            world->step(1.0f / 60.0f);
            if (animator->currentStateName() == state) return i;
        }
        return -1;
    }

    // Declared before the world and therefore destroyed after it, so the asset folder outlasts the
    // world configured from it.
    TempAssets assets;
    std::unique_ptr<engine::World> world;
    // The world owns the objects behind these raw pointers. Once destroyInFrame has taken the root
    // away they dangle, and crouchEndsEver is the counter left to read.
    engine::Object* root = nullptr;
    engine::Animator* animator = nullptr;
    EventProbe* probe = nullptr;
    engine::Object* model = nullptr;
};

}  // namespace engine_test
