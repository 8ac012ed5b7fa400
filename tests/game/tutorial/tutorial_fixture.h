#pragma once
// The real tutorial scene over the real assets, with the persistent objects of the build, stepped at
// 1/60 with scripted touches and tilt. The ad bridge talks to a fake binding that notes every call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/platform/platform_fixture.h"
#include "platform/QbAds.h"
#include "register_types.h"
#include "support/temp_dir.h"
#include "tutorial/GuiHudTutorial.h"
#include "tutorial/SkaterTutorial.h"
#include "tutorial/Tutorial.h"

namespace tutorial_test {

using State = Tutorial::eTutorialState;
using engine::TouchPhase;

inline engine::Touch touch(TouchPhase phase, engine::Vec2 position) {
    engine::Touch t;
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

// Reads plain authored values only (numbers, flags): references are never resolved here.
class PlainValues : public engine::RefResolver {
public:
    engine::Object* resolveObject(const std::string& path) override {
        ADD_FAILURE() << "no references in test values: " << path;
        return nullptr;
    }
    void checkTemplate(const std::string&) override {}
};

class TutorialScene {
public:
    static engine::Json field(const engine::Behaviour& b, const std::string& name) {
        return b.type().findField(name)->write(b);
    }
    static void setField(engine::Behaviour& b, const std::string& name, const engine::Json& value) {
        PlainValues plain;
        b.type().findField(name)->read(b, value, plain);
    }

    explicit TutorialScene(engine::Vec2 screen = {1080.0f, 1920.0f}) {
        _world = std::make_unique<engine::World>(engine::WorldConfig{TARMIRO_ASSETS_DIR, _data.path(), 11});
        _world->input().setScreenSize(screen);
        registerGameTypes(_world->types());
        QbAds::overridePlatform(
            [this](PlatformCallback) { return std::make_unique<platform_test::FakePlatform>(platformCalls); });
        _world->createPersistentObjects();
        QbAds::overridePlatform({});
        _world->loadSceneNow("SceneTutorial");
        step();
    }

    engine::World& world() { return *_world; }
    void step(engine::FrameInput in = {}) { _world->step(1.0f / 60.0f, std::move(in)); }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) step();
    }
    // Steps until the script reaches `state`; false when it does not within `maxFrames`.
    bool runUntil(State state, int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames && _world->sceneName() == "SceneTutorial"; ++i) {
            if (tutorial().state() == state) return true;
            step();
        }
        return _world->sceneName() == "SceneTutorial" && tutorial().state() == state;
    }
    // Steps through the script, performing each lesson's gesture, until it reaches `state`.
    bool advanceTo(State state) {
        for (int i = 0; i < 60 * 120 && _world->sceneName() == "SceneTutorial"; ++i) {
            const State now = tutorial().state();
            if (now == state) return true;
            switch (now) {
                case State::tilt:
                    tiltFor(0.3f);
                    break;
                case State::dragUp:
                    swipe(80.0f);
                    break;
                case State::dragDown:
                    swipe(-80.0f);
                    break;
                case State::changeButtons:
                    step(touches({touch(TouchPhase::Began, {100, 100})}));
                    break;
                case State::changeCamera:
                    tap("btn_camara");
                    break;
                default:
                    step();
                    break;
            }
        }
        return _world->sceneName() == "SceneTutorial" && tutorial().state() == state;
    }
    // Frames spent in the current state until the script moves on.
    int framesInState(int maxFrames = 60 * 30) {
        const State from = tutorial().state();
        int frames = 0;
        while (frames < maxFrames && _world->sceneName() == "SceneTutorial" && tutorial().state() == from) {
            step();
            ++frames;
        }
        return frames;
    }

    Tutorial& tutorial() { return *_world->find("Tutorial")->getComponent<Tutorial>(); }
    GuiHudTutorial& hud() { return *tutorial().hud(); }
    engine::Object& skaterObject() { return *tutorial().skater(); }
    SkaterTutorial& skater() { return *skaterObject().getComponent<SkaterTutorial>(); }
    engine::Object& hudPart(std::string_view path) {
        engine::Object* part = hud().object().findChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    std::string text() { return hudPart("Text").getComponent<engine::TextLabel>()->text(); }
    engine::Vec2 screenPointOf(std::string_view path) {
        const engine::Camera* camera = engine::Camera::find(*_world, "Gui Camera");
        const engine::Vec3 p = camera->worldToScreenPoint(hudPart(path).position());
        return {p.x, p.y};
    }
    void tap(std::string_view path) {
        const engine::Vec2 at = screenPointOf(path);
        step(touches({touch(TouchPhase::Began, at)}));
        step(touches({touch(TouchPhase::Ended, at)}));
    }
    // A vertical swipe of `pixels` (positive: up) in two frames.
    void swipe(float pixels) {
        step(touches({touch(TouchPhase::Began, {540, 900})}));
        step(touches({touch(TouchPhase::Moved, {540, 900 + pixels})}));
        step(touches({touch(TouchPhase::Ended, {540, 900 + pixels})}));
    }
    // A tilt held for a few frames, then the device back level.
    void tiltFor(float x, int frames = 3) {
        for (int i = 0; i < frames; ++i) step(tilt(x));
    }

    std::vector<std::string> platformCalls;

private:
    testing_support::TempDir _data;
    std::unique_ptr<engine::World> _world;
};

}  // namespace tutorial_test
