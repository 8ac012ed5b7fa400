#include <gtest/gtest.h>

#include <set>

#include "core/CoinSpawner.h"
#include "core/ObjectSpawner.h"
#include "core/PowerUpsSpawner.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

constexpr float kRowSpacing = 15.0f;  // the scene's coin _distance
constexpr int kCoinsPerRow = 3;

std::vector<float> coinZs(RunScene& run) {
    std::vector<float> z;
    for (engine::Object* c : run.contents("Coins")) z.push_back(c->position().z);
    return z;
}

// Lets the skater (far to the side) pass the coin spawner once.
void passCoinSpawner(RunScene& run, float speed) {
    run.moveSkater(run.spawner<CoinSpawner>().object().position().z + 0.5f, speed, 50.0f);
    run.step();
}

// Stops the obstacle spawner and takes away the batch it laid in the run's first frame.
void withoutObstacles(RunScene& run) {
    run.silence<ObjectSpawner>();
    for (engine::Object* o : run.contents("Obstacles")) run.world.destroy(o);
}

}  // namespace

TEST(CoinSpawner, TheFirstRowLiesInOneLaneFromTwiceTheSpacingOverHalfTheStretch) {
    RunScene run(run_test::RunOptions::steeredByTest());
    withoutObstacles(run);
    EXPECT_TRUE(run.contents("Coins").empty());
    passCoinSpawner(run, 30.0f);
    const auto coins = run.contents("Coins");
    ASSERT_EQ(coins.size(), static_cast<std::size_t>(kCoinsPerRow));
    const float x = coins[0]->position().x;
    EXPECT_TRUE(x == -2.0f || x == 0.0f || x == 2.0f);
    for (int i = 0; i < kCoinsPerRow; ++i) {
        EXPECT_EQ(coins[i]->position(), engine::Vec3(x, 1.0f, 2 * kRowSpacing + kRowSpacing * 0.5f / kCoinsPerRow * i));
        EXPECT_NEAR(testing_support::field(*coins[i]->getComponent<CoinController>(), "_velocity").get<float>(), 0.55f,
                    1e-5f)
            << "a skater at 30 pulls its coins 0.55 a frame";
    }
    passCoinSpawner(run, 12.0f);
    EXPECT_EQ(run.contents("Coins").size(), static_cast<std::size_t>(2 * kCoinsPerRow));
    EXPECT_FLOAT_EQ(run.contents("Coins").back()->position().z, 3 * kRowSpacing + 5.0f);
}

TEST(CoinSpawner, EveryLaneComesUpAndCoinsFarBehindGoAtTheNextRow) {
    RunScene run(run_test::RunOptions::steeredByTest());
    withoutObstacles(run);
    std::set<float> lanes;
    for (int row = 0; row < 12; ++row) {
        passCoinSpawner(run, 12.0f);
        lanes.insert(run.contents("Coins").back()->position().x);
    }
    EXPECT_EQ(lanes, (std::set<float>{-2.0f, 0.0f, 2.0f}));
    const float skaterZ = run.skaterObject().position().z;
    run.step();  // destroyed coins leave at the end of their frame
    for (float z : coinZs(run)) EXPECT_GE(z, skaterZ - 100.0f);
}

struct Blocker {
    const char* templateName;
    float z;
    std::vector<float> emptySpots;
};

class CoinFreeSpots : public testing::TestWithParam<Blocker> {};

TEST_P(CoinFreeSpots, ASpotThatSomethingOccupiesGetsNoCoin) {
    RunScene run(run_test::RunOptions::steeredByTest());
    withoutObstacles(run);
    // The blocker stands in all three lanes, so the row's lane does not matter.
    for (float x : {-2.0f, 0.0f, 2.0f}) run.make(GetParam().templateName, {x, 0.0f, GetParam().z});
    passCoinSpawner(run, 12.0f);
    std::vector<float> expected;
    for (int i = 0; i < kCoinsPerRow; ++i) {
        const float z = 2 * kRowSpacing + 2.5f * i;
        bool empty = false;
        for (float e : GetParam().emptySpots) empty = empty || e == z;
        if (!empty) expected.push_back(z);
    }
    EXPECT_EQ(coinZs(run), expected);
}

// Spots lie at 30, 32.5 and 35. The downward ray looks at z - 0.5 from 6 units up, the forward ray
// from z - 0.5 to z + 1.5 at knee height.
INSTANTIATE_TEST_SUITE_P(Blockers, CoinFreeSpots,
                         testing::Values(Blocker{"ObstacleBarrierCentre", 30.5f, {30.0f}},  // forward ray only
                                         Blocker{"ObstacleDuckBar", 32.0f, {32.5f}},        // downward ray only
                                         Blocker{"CarRed", 35.0f, {32.5f, 35.0f}},
                                         Blocker{"Coin", 30.0f, {}}));  // pickups are not in the mask
