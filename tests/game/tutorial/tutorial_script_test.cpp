/*
 * Plays the tutorial's script and checks how it moves from state to state. script() holds the
 * expected course as a table: the text of a state, and either its length in frames or the gesture
 * that ends it. The first test walks the whole table into the main menu; the others stop at single
 * lessons to try wrong or early gestures, the pace of the hints, the skip button and the back key.
 * Lessons that wait for a gesture slow game time, and the tests also watch that it returns to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/CameraController.h"
#include "engine/rigidbody.h"
#include "game/tutorial/tutorial_fixture.h"

namespace tutorial_test {
namespace {

// The time scale while a lesson waits for its gesture. It is not zero, so a hint's animator can
// make up for it with a higher speed; at zero no speed would help.
constexpr float kSlow = 0.0001f;

// What each state shows, and how it is left: after a delay (in frames of game time), or by a gesture.
struct Step {
    State state;
    const char* text;  // nullptr: the state leaves the text as it was
    int frames;        // 0: waits for the gesture
    std::function<void(TutorialScene&)> gesture;
};

// The rows follow the order of the states, without `init` before the first and `exit` after the
// last. At 60 frames a second, 120 frames are 2 s; the delays add up to 4332 frames, about 72 s.
std::vector<Step> script() {
    return {
        {State::welcome, "Welcome to tutorial!", 120, {}},
        {State::waitWelcome, "", 60, {}},
        {State::tilt, "Tilt your device to steer your skater.", 0, [](TutorialScene& t) { t.tiltFor(0.3f); }},
        {State::waitTilt, "", 300, {}},
        {State::dragUp, "Drag up to jump.", 0, [](TutorialScene& t) { t.swipe(80.0f); }},
        {State::waitDragUp, "", 180, {}},
        {State::desactiveDragUp, nullptr, 120, {}},
        {State::dragDown, "Drag down to duck.", 0, [](TutorialScene& t) { t.swipe(-80.0f); }},
        {State::takeCoins, "", 360, {}},
        {State::desactiveAllInput, nullptr, 6, {}},
        {State::showIcons, nullptr, 300, {}},
        {State::takePowerUps, nullptr, 360, {}},
        {State::desactiveIndicadorMultiplier, nullptr, 180, {}},
        {State::activeIndicadorCoin, nullptr, 6, {}},
        {State::changeButtons,
         "\n\nIn the pause menu you can change\nthe control configuration.\n\nLet\u2019s try button controller setup "
         "now.",
         0,
         [](TutorialScene& t) {
             t.step(touches({touch(TouchPhase::Began, {900, 200})}));
         }},
        {State::waitPause, "", 360, {}},
        {State::changeCamera, "Tap this button to change\nthe camera setup.", 0,
         [](TutorialScene& t) { t.tap("btn_camara"); }},
        {State::waitChangeCamera, "", 180, {}},
        {State::play, "You know the basics of Tarmiro.\n Let\u2019s try mixing things up a little bit now.", 300, {}},
        {State::waitPlay, "", 1200, {}},
        {State::finish, "Tutorial completed!\nYou are now ready to play.", 300, {}},
    };
}

TEST(TutorialScript, WalksThroughEveryStateInOrderAndEndsInTheMainMenu) {
    TutorialScene t;
    // The first text comes 0.1 s (6 frames) after the scene starts; the fixture has run one.
    EXPECT_EQ(t.tutorial().state(), State::init);
    EXPECT_EQ(t.framesInState(), 5);
    // Each row leaves the script in the state of the next one, so the rows depend on one another
    // and a wrong state ends the test at once.
    for (const Step& s : script()) {
        SCOPED_TRACE(static_cast<int>(s.state));
        ASSERT_EQ(t.tutorial().state(), s.state);
        if (s.text) {
            EXPECT_EQ(t.text(), s.text);
        }
        if (s.frames > 0) {
            EXPECT_FLOAT_EQ(t.world.timeScale(), 1.0f);
            // After a gesture the helper's own frames already ran in the state.
            EXPECT_NEAR(t.framesInState(), s.frames, 3);
            // The count above has already carried the script out of this state, so the row is
            // done.
            continue;
        }
        // A gesture state all but freezes the ride until the gesture comes.
        EXPECT_FLOAT_EQ(t.world.timeScale(), kSlow);
        const float z = t.skaterObject().position().z;
        // Two seconds pass without the gesture. At this scale they are 0.0002 s of game time, so
        // the lesson must neither run out nor let the skater roll on.
        t.steps(120);
        EXPECT_EQ(t.tutorial().state(), s.state);
        EXPECT_NEAR(t.skaterObject().position().z, z, 0.01f);
        s.gesture(t);
        t.step();
        // Takes the states to be numbered in script order without gaps, so the next one is this
        // one plus 1.
        EXPECT_EQ(t.tutorial().state(), static_cast<State>(static_cast<int>(s.state) + 1));
    }
    // `exit` loads the main menu at the end of the frame in which `finish` ran out.
    EXPECT_EQ(t.world.sceneName(), "SceneMainMenu");
    EXPECT_FLOAT_EQ(t.world.timeScale(), 1.0f);
}

TEST(TutorialScript, AGestureOfAnotherLessonDoesNotPassTheCurrentOne) {
    TutorialScene t;
    ASSERT_TRUE(t.runUntil(State::tilt));
    // Both swipes belong to later lessons. The two frames after them give a gesture that was
    // wrongly taken time to show.
    t.swipe(80.0f);
    t.swipe(-80.0f);
    t.steps(2);
    EXPECT_EQ(t.tutorial().state(), State::tilt);
    EXPECT_FALSE(t.skater().isJumping());
    EXPECT_FALSE(t.skater().isCrouching());
    t.tiltFor(0.3f);
    ASSERT_TRUE(t.runUntil(State::dragUp));
    // Tilting steers nothing in the jump lesson.
    t.step(tilt(0.4f));
    EXPECT_EQ(t.hud().axis().x, 0.0f);
    // The swipe in the wrong direction comes first; the right one after it shows that the lesson
    // was still listening.
    t.swipe(-80.0f);
    t.steps(2);
    EXPECT_EQ(t.tutorial().state(), State::dragUp);
    t.swipe(80.0f);
    // No step is needed in between: the swipe's own frames already start the jump.
    EXPECT_TRUE(t.skater().isJumping());
    ASSERT_TRUE(t.runUntil(State::dragDown));
    // The upward swipe and the tilt each passed a lesson before this one, and must not pass the
    // duck lesson as well.
    t.swipe(80.0f);
    t.step(tilt(0.4f));
    t.step();
    EXPECT_EQ(t.tutorial().state(), State::dragDown);
}

TEST(TutorialScript, AGestureMadeBeforeItsLessonBeginsDoesNotCount) {
    TutorialScene t;
    ASSERT_TRUE(t.runUntil(State::tilt));
    t.tiltFor(0.3f);
    // The short limit makes sure that the change follows the tilt at once, with nearly all of the
    // 300 frames of `waitTilt` still to come.
    ASSERT_TRUE(t.runUntil(State::waitTilt, 5));
    // The jump lesson's swipe, made while the ride still runs before it.
    t.swipe(80.0f);
    EXPECT_FALSE(t.skater().isJumping());
    ASSERT_TRUE(t.runUntil(State::dragUp));
    // A remembered swipe would pass the lesson during this second, so staying in it shows that the
    // early one was not kept.
    t.steps(60);
    EXPECT_EQ(t.tutorial().state(), State::dragUp);
}

TEST(TutorialScript, TheCameraButtonBeforeItsLessonSwitchesTheViewButPassesNothing) {
    TutorialScene t;
    ASSERT_TRUE(t.runUntil(State::tilt));
    t.tiltFor(0.3f);
    ASSERT_TRUE(t.runUntil(State::dragUp));
    t.swipe(80.0f);
    ASSERT_TRUE(t.runUntil(State::dragDown));
    t.swipe(-80.0f);
    ASSERT_TRUE(t.runUntil(State::changeButtons));
    t.step(touches({touch(TouchPhase::Began, {100, 100})}));
    // `waitPause` lasts 360 frames, which leaves room for a tap well ahead of the camera lesson.
    ASSERT_TRUE(t.runUntil(State::waitPause, 5));
    auto* rig = t.world.find("Main Camera")->getComponent<CameraController>();
    // The index is kept to show that the early tap does reach the camera, and is not simply lost.
    const int view = rig->_indiceCamara;
    t.tap("btn_camara");
    EXPECT_NE(rig->_indiceCamara, view);
    ASSERT_TRUE(t.runUntil(State::changeCamera));
    // Half a second in the lesson without a new tap: the early one must not count here.
    t.steps(30);
    EXPECT_EQ(t.tutorial().state(), State::changeCamera);
    t.tap("btn_camara");
    t.step();
    EXPECT_EQ(t.tutorial().state(), State::waitChangeCamera);
}

TEST(TutorialScript, HintsShownInSlowTimePlayAtTheirRealPace) {
    TutorialScene t;
    ASSERT_TRUE(t.runUntil(State::tilt));
    auto speedOf = [&](const char* path, const char* state) {
        return t.hudPart(path).getComponent<engine::Animator>()->stateSpeed(state);
    };
    EXPECT_TRUE(t.hudPart("IndicadorTilt").activeSelf());
    // The speed is the inverse of the time scale, 1 / 0.0001 = 10,000, so the two cancel out and
    // the clip plays at its real pace.
    EXPECT_NEAR(speedOf("IndicadorTilt", "IndicadorTilt"), 10000.0f, 1.0f);
    t.tiltFor(0.3f);
    // Checked right after the tilt, without a further step: the hint goes within the gesture's own
    // frames.
    EXPECT_FALSE(t.hudPart("IndicadorTilt").activeSelf());
    ASSERT_TRUE(t.runUntil(State::dragUp));
    EXPECT_TRUE(t.hudPart("IndicadorDrag").activeSelf());
    EXPECT_EQ(t.hudPart("IndicadorDrag").getComponent<engine::Animator>()->currentStateName(), "IndicadorDragUp");
    EXPECT_NEAR(speedOf("IndicadorDrag", "IndicadorDragUp"), 10000.0f, 1.0f);
    // Real time passes while the ride stands: the hint's clip has moved on.
    const float before = t.hudPart("IndicadorDrag").getComponent<engine::Animator>()->normalizedTime();
    t.steps(10);
    // Ten frames are a sixth of a second. At the slowed pace, without the higher speed, the clip
    // would have moved on by next to nothing.
    EXPECT_GT(t.hudPart("IndicadorDrag").getComponent<engine::Animator>()->normalizedTime(), before + 0.05f);
}

TEST(TutorialScript, SkippingFromASlowStateRestoresNormalTime) {
    TutorialScene t;
    ASSERT_TRUE(t.runUntil(State::tilt));
    ASSERT_FLOAT_EQ(t.world.timeScale(), kSlow);
    t.tap("btn_skip");
    // A scene is loaded at the end of a frame, so one more step makes sure that the change has
    // happened.
    t.step();
    EXPECT_EQ(t.world.sceneName(), "SceneMainMenu");
    // The time scale is the world's and not the scene's: left at its slow value, it would hold up
    // the main menu too.
    EXPECT_FLOAT_EQ(t.world.timeScale(), 1.0f);
    // Skipping makes the `ExitGame` call to the platform once, not again as the scene closes.
    EXPECT_EQ(std::count(t.platformCalls.begin(), t.platformCalls.end(), "ExitGame"), 1);
}

TEST(TutorialScript, TheBackKeyDoesNothing) {
    TutorialScene t;
    ASSERT_TRUE(t.runUntil(State::tilt));
    engine::FrameInput back;
    back.keysDown[static_cast<int>(engine::Key::Back)] = true;
    t.step(back);
    // The step before delivers the key; this one gives a change of scene or state time to show.
    t.step();
    EXPECT_EQ(t.world.sceneName(), "SceneTutorial");
    EXPECT_EQ(t.tutorial().state(), State::tilt);
}

}  // namespace
}  // namespace tutorial_test
