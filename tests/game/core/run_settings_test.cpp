// The player's settings as the run scene uses them, across visits; the catalogue's skaters.
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "core/TemplatesList.h"
#include "engine/audio.h"
#include "game/core/run_fixture.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

CameraController& cameraRig(RunScene& run) {
    return *run.world.find("Main Camera")->getComponent<CameraController>();
}

float skaterChannelVolume(RunScene& run) {
    return run.world.find("SoundManager")->findChild("Skater")->getComponent<engine::AudioSource>()->volume();
}

}  // namespace

// A fresh install rides from the classic view with sound on; what the player changes in one visit is
// what the next visit (or launch) starts with.
TEST(RunSettings, DefaultsThenChangesCarryIntoTheNextVisit) {
    auto data = std::make_shared<testing_support::TempDir>();
    {
        RunScene run({}, data);
        EXPECT_EQ(cameraRig(run)._indiceCamara, 3);
        const engine::Json views = cameraRig(run).type().findField("_camaras")->write(cameraRig(run));
        ASSERT_GE(views.size(), 4u) << "the default view must exist";
        run.frames(2);
        EXPECT_NEAR(run.world.find("Main Camera")->position().y, views[3]["Altura"].get<float>(), 1e-4f);
        EXPECT_EQ(Configuration::Instance().getInputMode(), eInputMode::gestures);
        EXPECT_EQ(Configuration::Instance().getScene(), eScene::ingame);
        EXPECT_EQ(skaterChannelVolume(run), 1.0f);
        EXPECT_EQ(run.skater()._skaterType, eSkaterType::skater0);

        cameraRig(run).changeCamera();
        EXPECT_EQ(Configuration::Instance().getCamara(), 0) << "the view after the last is the first";
        EXPECT_FALSE(Configuration::Instance().changeSound());
        Configuration::Instance().setInputMode(eInputMode::buttons);
        Configuration::Instance().setSkaterType(eSkaterType::skater4);
    }
    RunScene again({}, data);
    EXPECT_EQ(cameraRig(again)._indiceCamara, 0);
    EXPECT_EQ(skaterChannelVolume(again), 0.0f) << "sound off mutes the skater's channel";
    EXPECT_EQ(Configuration::Instance().getInputMode(), eInputMode::buttons);
    EXPECT_EQ(again.skater()._skaterType, eSkaterType::skater4);
    EXPECT_EQ(again.skaterObject().name(), "Skater4(Clone)");
    EXPECT_TRUE(Configuration::Instance().changeSound()) << "toggled back on";
}

TEST(RunSettings, TheBestScoreOnlyRisesOverRuns) {
    RunScene run;
    run.withoutTraffic();
    for (int i = 0; i < 5; ++i) run.game().addCoin();
    run.game().setGameOver();
    EXPECT_EQ(Configuration::Instance().getBestScore(), 5);
    run.game().reset();
    run.game().addCoin();
    run.game().setGameOver();
    EXPECT_EQ(Configuration::Instance().getBestScore(), 5);
    EXPECT_FLOAT_EQ(run.coinStock(), 6.0f);
}

class RunSkaters : public testing::TestWithParam<int> {};

// Every type the selection can store gives a ridable skater of that type with a two-line name; the
// locked placeholder (6) rides too, should a run ever be started with it.
TEST_P(RunSkaters, TheChosenSkaterIsTheOneTheRunCreates) {
    RunOptions options;
    options.skaterType = GetParam();
    RunScene run(options);
    run.withoutTraffic();
    const TemplatesList& catalogue = *run.game().getTemplates();
    const std::string expected = GetParam() == 6 ? "SkaterBlocked" : "Skater" + std::to_string(GetParam());
    EXPECT_EQ(catalogue.getSkater(static_cast<eSkaterType>(GetParam())).name, expected);
    const Skater& s = run.skater();
    EXPECT_EQ(static_cast<int>(s._skaterType), GetParam());
    EXPECT_FALSE(s._nombre.empty());
    EXPECT_FALSE(s._nombre2.empty());
    EXPECT_LT(s.getMinVelocity(), s.getMaxVelocity());
    run.seconds(2.0f, {1.0f, 0.0f});
    EXPECT_GT(run.skaterObject().position().z, 2.0f * s.getMinVelocity() - 1.0f);
    EXPECT_GT(run.skaterObject().position().x, 0.5f) << "it steers";
    EXPECT_EQ(run.triggerVolume().tag(), "Skater");
}

INSTANTIATE_TEST_SUITE_P(Table, RunSkaters, testing::Range(0, 7));

TEST(RunSkaters, TheTutorialRidesTheRookieAndNoTypeGoesUnmatched) {
    RunScene run;
    const TemplatesList& catalogue = *run.game().getTemplates();
    EXPECT_EQ(catalogue.getSkaterTutorial().name, "SkaterTutorial");  // the rookie, with the tutorial's behaviours
    EXPECT_TRUE(catalogue.getSkater(eSkaterType::max).empty());
}
