/*
 * Checks which power-ups the spawner lays and where, when it skips an attempt, what a new run
 * resets, and how a power-up behaves once the skater has left it behind. One call of
 * passPowerUpsSpawner() makes one attempt: the skater is put just beyond the spawner and a frame
 * is run. The tests silence the obstacle and coin spawners, so that the lanes hold only what the
 * test itself puts there. Results are read from the "PowerUps" container in the order of laying.
 */
#include <gtest/gtest.h>

#include "core/CoinSpawner.h"
#include "core/ObjectSpawner.h"
#include "core/PowerUpsSpawner.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

constexpr float kStretch = 75.0f;  // the scene's power-up _distance

float spawnerZ(RunScene& run) {
    return run.spawner<PowerUpsSpawner>().object().position().z;
}

void passPowerUpsSpawner(RunScene& run) {
    run.moveSkater(spawnerZ(run) + 0.5f, 12.0f, 50.0f);
    run.step();
}

std::vector<std::string> kinds(RunScene& run) {
    std::vector<std::string> tags;
    for (engine::Object* p : run.contents("PowerUps")) tags.push_back(p->tag());
    return tags;
}

}  // namespace

TEST(PowerUpsSpawner, AlternatesMagnetAndMultiplierOneStretchBeyondTheSpawner) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    run.silence<CoinSpawner>();
    for (int i = 0; i < 4; ++i) passPowerUpsSpawner(run);
    EXPECT_EQ(kinds(run), (std::vector<std::string>{"Iman", "Multiplicador", "Iman", "Multiplicador"}));
    const auto laid = run.contents("PowerUps");
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 p = laid[i]->position();
        // A new run leaves the spawner at 75. The first pass moves it to 150 and lays one stretch
        // further on, at 225; the fourth power-up lies at 450.
        EXPECT_FLOAT_EQ(p.z, (3 + i) * kStretch) << "the first attempt targets three stretches out";
        EXPECT_FLOAT_EQ(p.y, 1.0f);
        EXPECT_TRUE(p.x == -2.0f || p.x == 0.0f || p.x == 2.0f);
    }
}

struct BlockCase {
    float offset;  // of a barrier across the street from the second attempt's spot
    bool skipped;
};

class PowerUpSkip : public testing::TestWithParam<BlockCase> {};

TEST_P(PowerUpSkip, AnAttemptWhoseLaneIsOccupiedIsSkippedAndKeepsTheKind) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    run.silence<CoinSpawner>();
    passPowerUpsSpawner(run);
    // After the first pass the spawner stands at 150, and the second attempt aims at 300: one
    // stretch for its move and one for the distance ahead.
    const float spot = spawnerZ(run) + 2 * kStretch;
    // The barrier is 0.35 deep; the test ray runs from 7 before the spot to 3 after it.
    run.make("ObstacleBarrierWide", {0.0f, 0.0f, spot + GetParam().offset});
    passPowerUpsSpawner(run);
    passPowerUpsSpawner(run);
    // Three attempts were made. If the second is skipped, the third lays the multiplier that was
    // due, so two power-ups remain; a skip that used up the kind would give two magnets.
    if (GetParam().skipped)
        EXPECT_EQ(kinds(run), (std::vector<std::string>{"Iman", "Multiplicador"}));
    else
        EXPECT_EQ(kinds(run), (std::vector<std::string>{"Iman", "Multiplicador", "Iman"}));
}

// With half its depth, 0.175, to either side, the barrier at -6.8 begins at -6.975, just inside
// the ray, while at -7.3 it ends at -7.125, just short of it. The values 2.8 and 3.3 do the same
// at the far end.
INSTANTIATE_TEST_SUITE_P(Offsets, PowerUpSkip,
                         testing::Values(BlockCase{-6.8f, true}, BlockCase{0.0f, true}, BlockCase{2.8f, true},
                                         BlockCase{-7.3f, false}, BlockCase{3.3f, false}));

TEST(PowerUpsSpawner, ANewRunWipesThePowerUpsAndStartsAgainWithTheMagnet) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    run.silence<CoinSpawner>();
    passPowerUpsSpawner(run);
    run.game().reset();
    run.step();
    EXPECT_TRUE(run.contents("PowerUps").empty());
    EXPECT_FLOAT_EQ(spawnerZ(run), kStretch);
    passPowerUpsSpawner(run);
    // The multiplier was due next before the reset, so a magnet here shows that the alternation
    // starts over.
    EXPECT_EQ(kinds(run), (std::vector<std::string>{"Iman"}));
}

namespace {

struct RestCase {
    float behind;  // how far the skater has gone past the power-up (it rides on about 4.5 more in the test)
    bool resting;
};

class PowerUpRest : public testing::TestWithParam<RestCase> {};

// Casts a ray straight down through p, from 3 above to 3 below, in the power-up's own layer only,
// and tells whether it meets anything.
bool triggerAt(RunScene& run, const engine::Object& powerUp, const engine::Vec3& p) {
    const auto layer = engine::LayerMask::of({powerUp.layer()});
    return !engine::physics(run.world)
                .raycastAll({p + engine::Vec3(0.0f, 3.0f, 0.0f), {0.0f, -1.0f, 0.0f}}, 6.0f, layer)
                .empty();
}

}  // namespace

TEST_P(PowerUpRest, APowerUpLeftBehindTheCameraStaysUntilTheNextRunButNeitherSpinsNorMeetsAnything) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    run.silence<CoinSpawner>();
    // With this spawner silent too, the container holds just the one power-up that the test
    // counts.
    run.silence<PowerUpsSpawner>();
    const engine::Vec3 at{40.0f, 1.0f, 300.0f};  // far to the side: only this test's rays meet it
    engine::Object* powerUp = run.make("Iman", at, run.world.find("PowerUps"));
    ASSERT_NE(powerUp, nullptr);
    run.moveSkater(at.z + GetParam().behind, 12.0f, 45.0f);
    // The first steps let the power-up settle into play or rest before its rotation is noted; the
    // next ten would show any spin.
    run.steps(3);
    const engine::Quat turned = powerUp->rotation();
    run.steps(10);
    EXPECT_EQ(powerUp->activeSelf(), !GetParam().resting);
    EXPECT_EQ(powerUp->rotation() == turned, GetParam().resting) << "only a power-up in play spins";
    EXPECT_EQ(triggerAt(run, *powerUp, at), !GetParam().resting) << "a resting one is out of the contact tests";
    EXPECT_EQ(powerUp->position(), at);
    // Resting only switches the object off; it stays in the container until the reset below.
    EXPECT_EQ(run.contents("PowerUps").size(), 1u);

    run.game().reset();
    run.step();
    EXPECT_TRUE(run.contents("PowerUps").empty()) << "a new run clears it as before";
}

INSTANTIATE_TEST_SUITE_P(Distances, PowerUpRest,
                         testing::Values(RestCase{-20.0f, false}, RestCase{5.0f, false}, RestCase{7.0f, false},
                                         RestCase{12.5f, true}, RestCase{400.0f, true}));
