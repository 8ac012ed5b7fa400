/*
 * Drives the tutorial HUD inside a running tutorial scene and checks what it shows and what input
 * it passes on. The tests call the HUD's methods directly or send touches and tilt, step the
 * world, and then read the axis, the continue flag, and the active flags, places and texts of the
 * HUD's parts. The two motion scripts are tried on bare objects in the same scene with game time
 * almost stopped, because they have to run on real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/CountDownNumber.h"
#include "game/tutorial/tutorial_fixture.h"
#include "tutorial/IndicadorTutorial.h"

namespace tutorial_test {
namespace {

TEST(HudTutorial, StartsInGestureControlsWithNothingAllowed) {
    TutorialScene t;
    EXPECT_EQ(t.hud().inputMode(), eInputMode::gestures);
    EXPECT_FALSE(t.hudPart("DirectionButtons").activeSelf());
    EXPECT_EQ(Configuration::Instance().getScene(), eScene::tutorial);
    // The tilt is well away from level, so an axis of 0 shows that steering is dropped at this
    // point of the script.
    t.step(tilt(0.4f));
    EXPECT_EQ(t.hud().axis().x, 0.0f);
    EXPECT_FALSE(t.hud().getContinue());
}

TEST(HudTutorial, InButtonControlsTheJumpButtonJumpsWithoutALesson) {
    TutorialScene t;
    t.hud().setButtons(true);
    EXPECT_TRUE(t.hudPart("DirectionButtons").activeSelf());
    // The touch is read into the axis in this step; the skater's jump is looked for after one
    // more.
    t.step(touches({touch(TouchPhase::Began, t.screenPointOf("DirectionButtons/btn_up"))}));
    EXPECT_EQ(t.hud().axis().y, 1.0f);
    t.step();
    EXPECT_TRUE(t.skater().isJumping());
    EXPECT_FALSE(t.hud().getContinue());
}

TEST(HudTutorial, ThePauseLessonPassesOnTheFirstFrameOfAnyTouch) {
    TutorialScene t;
    t.hud().setActivePauseButton();
    t.step(touches({touch(TouchPhase::Began, {10, 10})}));
    EXPECT_TRUE(t.hud().getContinue());
    // The flag is used up: a later touch passes nothing again.
    t.hud().setContinue(false);
    t.step(touches({touch(TouchPhase::Stationary, {10, 10})}));
    EXPECT_FALSE(t.hud().getContinue());
}

TEST(HudTutorial, TheTextBackdropShowsOnlyWithATextAndNotBehindAHiddenIconsPanel) {
    TutorialScene t;
    t.hud().showText("Drag up to jump.");
    EXPECT_TRUE(t.hudPart("Bg").activeSelf());
    t.hud().showText("");
    EXPECT_FALSE(t.hudPart("Bg").activeSelf());
    t.hud().showText("Drag up to jump.");
    t.hud().showIcons(true);
    EXPECT_TRUE(t.hudPart("Icons").activeSelf());
    // The text is still set here, so hiding the icons takes the backdrop away on its own.
    t.hud().showIcons(false);
    EXPECT_FALSE(t.hudPart("Bg").activeSelf());
    EXPECT_FALSE(t.hudPart("Icons").activeSelf());
}

TEST(HudTutorial, LabelsCountTheDistanceAndTheCoins) {
    TutorialScene t;
    // At 1234.4 the distance reads 1,234 m, and with two coins at multiplier 1 the score reads
    // 1234 + 2 = 1,236.
    t.skaterObject().setPosition({0.0f, 0.1f, 1234.4f});
    t.hud().addCoin();
    t.hud().addCoin();
    t.step();
    auto text = [&](const char* path) { return t.hudPart(path).getComponent<engine::TextLabel>()->text(); };
    // Written where the skater stood when the frame began, before it rolled on.
    EXPECT_EQ(text("Labels/CoinsText"), "2");
    EXPECT_EQ(text("Labels/DistanceText"), "1,234 m");
    EXPECT_EQ(text("Labels/ScoreText"), "1,236");
    EXPECT_EQ(text("Labels/MultiplierBadge/Value"), "1");
}

TEST(HudTutorial, ThePointerTakesThePlaceOfEachUse) {
    TutorialScene t;
    engine::Object& pointer = t.hudPart("Pointers/Indicador");
    struct Use {
        void (GuiHudTutorial::*show)(bool);
        engine::Vec3 position;
        float angle;
    };
    // One pointer object serves these four uses, so each call has to set both place and angle; a
    // value left over from the use before would show up in the checks.
    const Use uses[] = {{&GuiHudTutorial::showIndicadorMultiplicador, {0.0f, 1.5f, 0.0f}, 0.0f},
                        {&GuiHudTutorial::showIndicadorPause, {-5.0f, 2.2f, 0.0f}, 90.0f},
                        {&GuiHudTutorial::showIndicadorCamera, {-5.0f, 1.2f, 0.0f}, 90.0f},
                        {&GuiHudTutorial::showIndicadorIman, {-5.0f, 0.05f, 0.0f}, 90.0f}};
    for (const Use& use : uses) {
        (t.hud().*use.show)(true);
        EXPECT_TRUE(pointer.activeSelf());
        EXPECT_EQ(pointer.localPosition(), use.position);
        EXPECT_NEAR(pointer.localEulerAngles().z, use.angle, 1e-3f);
        (t.hud().*use.show)(false);
        EXPECT_FALSE(pointer.activeSelf());
    }
}

TEST(HudTutorial, TheRespawnFlashFadesOverOneSecond) {
    TutorialScene t;
    t.hud().showBgRespawn();
    auto* flash = t.hudPart("BgRespawn").getComponent<CountDownNumber>();
    EXPECT_TRUE(flash->isFading());
    // Half of the fade has run. Had the second call started it again, the alpha would be back near
    // its start and 32 more frames would not finish it; as it is, 30 + 32 = 62 frames pass the 60
    // it needs.
    t.steps(30);
    t.hud().showBgRespawn();  // already fading: goes on where it is
    EXPECT_LT(flash->alpha(), 0.6f);
    t.steps(32);
    EXPECT_FALSE(flash->isFading());
    EXPECT_EQ(flash->alpha(), 0.0f);
}

// The motion scripts, on objects of their own in the tutorial scene.
class Hints : public ::testing::Test {
protected:
    TutorialScene t;
};

TEST_F(Hints, TheRotationSwingsBetweenTenDegreesEitherWayAtItsRealPace) {
    engine::Object* o = t.world.createObject("Rock");
    auto* rock = o->addComponent<IndicadorTutorialRotation>();
    rock->setActive();
    // Game time runs at a ten-thousandth, so a script that moved by scaled time would hardly stir
    // in these two seconds.
    t.world.setTimeScale(0.0001f);
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 120; ++i) {  // two seconds of real time
        t.step();
        float a = o->localEulerAngles().z;
        // A turn of -10 degrees can read back as 350, which this brings to -10 so that the lowest
        // value can be compared.
        if (a > 180.0f) a -= 360.0f;
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        if (i == 5) {
            // The sixth step has just run: 45 degrees a second for 6 / 60 s is 4.5 degrees.
            EXPECT_NEAR(a, 45.0f * 6.0f / 60.0f, 0.3f);
        }
    }
    // One frame turns by 45 / 60 = 0.75 degrees, so a swing that turns back on the first frame
    // past ten peaks below 10.75, inside the limit of 11.
    EXPECT_GT(highest, 10.0f);
    EXPECT_LT(highest, 11.0f);
    EXPECT_LT(lowest, -10.0f);
    EXPECT_GT(lowest, -11.0f);
}

TEST_F(Hints, ThePathSlidesAtThreeUnitsASecondAndStartsOver) {
    engine::Object* o = t.world.createObject("Slide");
    auto* slide = o->addComponent<IndicadorTutorial>();
    slide->setActive({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    t.world.setTimeScale(0.0001f);
    t.steps(10);
    // Ten frames at 3 units a second make 3 * 10 / 60 = 0.5, and twenty make 1.
    EXPECT_NEAR(o->position().y, 0.5f, 1e-3f);
    t.steps(10);
    EXPECT_NEAR(o->position().y, 1.0f, 1e-3f);  // on the end of the path
    t.step();
    EXPECT_EQ(o->position(), engine::Vec3(1.0f, 0.0f, 0.0f));  // and back to its start
    // A stopped clock moves nothing (and makes no invalid position).
    t.world.setTimeScale(0.0f);
    t.steps(3);
    EXPECT_EQ(o->position(), engine::Vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace tutorial_test
