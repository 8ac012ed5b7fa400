/*
 * Starts the tutorial scene and plays it through by reading the script's current state and
 * answering with the gesture that state waits for. The waiting methods step the world one pass at
 * a time, with a limit, and stop early if the tutorial scene is left. The accessors start from the
 * scene's Tutorial object and reach the skater and the HUD through it, so they need that scene to
 * be loaded.
 */
#pragma once
// The real tutorial scene on the shared scene fixture, driven with scripted touches and tilt.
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
#include "support/scene_fixture.h"
#include "tutorial/GuiHudTutorial.h"
#include "tutorial/SkaterTutorial.h"
#include "tutorial/Tutorial.h"

namespace tutorial_test {

using State = Tutorial::eTutorialState;
using engine::TouchPhase;

using testing_support::tilt;
using testing_support::touches;
inline engine::Touch touch(TouchPhase phase, engine::Vec2 position) {
    return testing_support::touch(0, phase, position);
}

class TutorialScene : public testing_support::SceneFixture {
public:
    // The screen size is set before the scene starts, so the scene is laid out for that shape from
    // its first frame.
    explicit TutorialScene(engine::Vec2 screen = {1080.0f, 1920.0f})
        : SceneFixture({.scene = "SceneTutorial", .seed = 11}) {
        world.input().setScreenSize(screen);
        start();
    }

    // Steps until the script reaches `state`; false when it does not within `maxFrames`.
    bool runUntil(State state, int maxFrames = 60 * 30) {
        // The scene name is tested before the state is read, since tutorial() needs the object of
        // that scene. The state is tested before the step, so a state already reached costs no
        // frame.
        for (int i = 0; i < maxFrames && world.sceneName() == "SceneTutorial"; ++i) {
            if (tutorial().state() == state) return true;
            step();
        }
        // The loop tests before it steps, so a state reached by the very last step is caught only
        // here.
        return world.sceneName() == "SceneTutorial" && tutorial().state() == state;
    }
    // Steps through the script, performing each lesson's gesture, until it reaches `state`.
    bool advanceTo(State state) {
        // The limit counts passes, not frames: a pass in the tilt lesson takes three steps. A
        // gesture is repeated on each pass until the script moves on.
        for (int i = 0; i < 60 * 120 && world.sceneName() == "SceneTutorial"; ++i) {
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
        return world.sceneName() == "SceneTutorial" && tutorial().state() == state;
    }
    // Frames spent in the current state until the script moves on.
    int framesInState(int maxFrames = 60 * 30) {
        // The step that leaves the state is counted too. A result equal to maxFrames can mean that
        // the script never moved on.
        const State from = tutorial().state();
        int frames = 0;
        while (frames < maxFrames && world.sceneName() == "SceneTutorial" && tutorial().state() == from) {
            step();
            ++frames;
        }
        return frames;
    }

    Tutorial& tutorial() { return *world.find("Tutorial")->getComponent<Tutorial>(); }
    GuiHudTutorial& hud() { return *tutorial().hud(); }
    engine::Object& skaterObject() { return *tutorial().skater(); }
    SkaterTutorial& skater() { return *skaterObject().getComponent<SkaterTutorial>(); }
    engine::Object& hudPart(std::string_view path) {
        engine::Object* part = hud().object().findChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    std::string text() { return hudPart("Text").getComponent<engine::TextLabel>()->text(); }
    // The base class is named because this overload hides the one that takes an object.
    engine::Vec2 screenPointOf(std::string_view path) { return SceneFixture::screenPointOf(hudPart(path)); }
    void tap(std::string_view path) { SceneFixture::tap(hudPart(path)); }
    // A tilt held for a few frames, then the device back level.
    void tiltFor(float x, int frames = 3) {
        for (int i = 0; i < frames; ++i) step(tilt(x));
    }
};

}  // namespace tutorial_test
