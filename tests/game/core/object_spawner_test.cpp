/*
 * Checks how the object spawner lays obstacles and cars ahead of the skater: the length of a
 * batch, the change between the two phases, the share of hard obstacles, the cars' speed and
 * start, and what a continue clears away. Most tests call passSpawner(), which puts the skater
 * just beyond the spawner and runs one frame. In that frame the spawner moves on first and then
 * lays its batch from its new place, so a test reads spawnerZ() after the step and hands it to
 * batchFrom() to get the new objects. Private fields are set beforehand where a test needs a
 * certain distance or phase.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "core/ObjectSpawner.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

// The scene's authored values and the run skater's speeds that the numbers below follow from.
constexpr float kDistance = 156.0f;
// Objects in one obstacle batch; a car batch holds twice as many, eight.
constexpr int kMaxObjects = 4;
constexpr float kMinSpeed = 18.0f;
constexpr float kMaxSpeed = 45.0f;

float spawnerZ(RunScene& run) {
    return run.spawner<ObjectSpawner>().object().position().z;
}

// Everything in "Obstacles" from z0 on: the batch just laid.
std::vector<engine::Object*> batchFrom(RunScene& run, float z0) {
    std::vector<engine::Object*> out;
    // The small margin keeps an object that rounding puts just short of z0. The container's order
    // is kept, and tests index the result by it.
    for (engine::Object* o : run.contents("Obstacles"))
        if (o->position().z >= z0 - 1e-3f) out.push_back(o);
    return out;
}

bool isHard(const engine::Object* o) {
    // Searching back from position 0 can match only at the very start, so this is a prefix test,
    // and the "(Clone)" that instances carry at the end does not disturb it.
    return o->name().rfind("Hard", 0) == 0;
}

// Lets the skater (far to the side, untouchable) pass the spawner once at `speed`.
void passSpawner(RunScene& run, float speed) {
    // Half a unit beyond the spawner is enough to set off a batch, and one frame gives one batch.
    run.moveSkater(spawnerZ(run) + 0.5f, speed, 50.0f);
    run.step();
}

}  // namespace

TEST(ObjectSpawner, ANewRunStartsInTheObstaclePhaseWithAnEmptyContainer) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.game().reset();  // before the new run's first frame, which lays its first batch
    auto& spawner = run.spawner<ObjectSpawner>();
    EXPECT_FALSE(spawner.getSpawnCars());
    EXPECT_TRUE(run.contents("Obstacles").empty());
    // -78 + 72 puts the spawner at -6.
    EXPECT_FLOAT_EQ(spawnerZ(run), -0.5f * kDistance + 4.0f * kMinSpeed);
    EXPECT_FLOAT_EQ(testing_support::field(spawner, "_skaterMaxVelocity").get<float>(), kMaxSpeed);
}

// The length is both how far the spawner moves on and the stretch over which the new batch is
// spread.
struct BatchCase {
    float skaterSpeed;
    float length;
};

class BatchLength : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchLength, GrowsWithTheSkatersSpeedAndSpacesItsObstaclesEvenly) {
    RunScene run(run_test::RunOptions::steeredByTest());
    const float start = spawnerZ(run);
    passSpawner(run, GetParam().skaterSpeed);
    const float z0 = start + GetParam().length;
    EXPECT_NEAR(spawnerZ(run), z0, 1e-3f);
    const auto batch = batchFrom(run, z0);
    ASSERT_EQ(batch.size(), static_cast<std::size_t>(kMaxObjects));
    for (int i = 0; i < kMaxObjects; ++i) {
        // At 156 long the four objects stand 39 apart, from z0 itself to z0 + 117.
        EXPECT_NEAR(batch[i]->position().z, z0 + GetParam().length / kMaxObjects * i, 1e-3f);
        EXPECT_FLOAT_EQ(batch[i]->position().x, 0.0f) << "templates stand on the centre line";
    }
}

// The expected length is 156 + (speed - 18) × 4.5: 75 at a standstill, 156 at speed 18 and 201 at
// 28.
INSTANTIATE_TEST_SUITE_P(Speeds, BatchLength,
                         testing::Values(BatchCase{0.0f, kDistance - 0.1f * kMinSpeed* kMaxSpeed},
                                         BatchCase{kMinSpeed, kDistance},
                                         BatchCase{kMinSpeed + 10.0f, kDistance + 10.0f * kMaxSpeed * 0.1f}));

// Passes the spawner at the minimum speed throughout, so that a batch is 156 long and the places
// of the switches can be worked out. Three switches take it from obstacles to cars, back to
// obstacles and to cars again.
TEST(ObjectSpawner, ObstacleAndCarPhasesAlternateWithAHundredUnitGap) {
    RunScene run(run_test::RunOptions::steeredByTest());
    struct Switch {
        float at;
        bool cars;
    };
    std::vector<Switch> switches;
    bool cars = false;
    float phaseStart = 0.0f;
    // Where the batches of this test begin: the run's first one was laid in its first frame.
    const float start = spawnerZ(run);
    while (switches.size() < 3) {
        const float before = spawnerZ(run);
        passSpawner(run, kMinSpeed);
        const float z0 = spawnerZ(run);
        auto& spawner = run.spawner<ObjectSpawner>();
        if (spawner.getSpawnCars() != cars) {
            cars = spawner.getSpawnCars();
            EXPECT_NEAR(z0, before + kDistance + 100.0f, 1e-3f) << "the gap";
            // The variable cars already names the new phase here, so true means that an obstacle
            // phase has just ended, with its limit of 1000. The limit is compared with the place
            // before the gap is added. In the other branch cars names the phase still running,
            // which is why the two numbers are swapped there.
            EXPECT_GT(before + kDistance - phaseStart, cars ? 1000.0f : 500.0f);
            // The new phase is measured from behind the gap, so the 100 units do not count towards
            // its length.
            EXPECT_FLOAT_EQ(testing_support::field(spawner, "_distanceCount").get<float>(), z0);
            phaseStart = z0;
            switches.push_back({z0, cars});
        } else {
            EXPECT_LE(z0 - phaseStart, cars ? 500.0f : 1000.0f);
        }
        const auto batch = batchFrom(run, z0);
        ASSERT_EQ(batch.size(), static_cast<std::size_t>(cars ? 2 * kMaxObjects : kMaxObjects));
        for (engine::Object* o : batch) {
            EXPECT_EQ(o->compareTag("Car"), cars) << o->name();
            if (cars) {
                EXPECT_TRUE(o->position().x == -2.0f || o->position().x == 0.0f || o->position().x == 2.0f);
            }
        }
    }
    // From there in steps of one batch: the first batch beyond 1000 (then beyond 500 more) switches, one
    // gap further on.
    const float firstSwitch = start + kDistance * (std::floor((1000.0f - start) / kDistance) + 1.0f) + 100.0f;
    // With a start of 150, for example, six batches reach 1086, the first place beyond 1000, and
    // the gap makes it 1186.
    EXPECT_NEAR(switches[0].at, firstSwitch, 1e-2f);
    EXPECT_TRUE(switches[0].cars);
    // Four batches of 156 make 624, the first multiple beyond 500, so the second switch comes 724
    // after the first.
    EXPECT_NEAR(switches[1].at, firstSwitch + kDistance * (std::floor(500.0f / kDistance) + 1.0f) + 100.0f, 1e-2f);
    EXPECT_FALSE(switches[1].cars);
    EXPECT_TRUE(switches[2].cars);
}

// Of the n objects in the batch at z0, the first ones, as many as ordinary says, must not be hard.
struct ShareCase {
    float z0;
    int n;
    int ordinary;
};

class HardShare : public testing::TestWithParam<ShareCase> {};

TEST_P(HardShare, OrdinaryObstaclesComeFirstAndTheirShareFallsWithDistance) {
    RunScene run(run_test::RunOptions::steeredByTest());
    auto& spawner = run.spawner<ObjectSpawner>();
    testing_support::setField(spawner, "_maxObjects", GetParam().n);
    // The phase seems to have begun 500 units before z0, well within the 1000 of an obstacle
    // phase, so no switch and no gap get in the way.
    testing_support::setField(spawner, "_distanceCount", GetParam().z0 - 500.0f);
    // At the minimum speed the spawner moves on by exactly kDistance, which lands it on z0.
    spawner.object().setPosition({0.0f, 0.0f, GetParam().z0 - kDistance});
    passSpawner(run, kMinSpeed);
    ASSERT_FLOAT_EQ(spawnerZ(run), GetParam().z0);
    const auto batch = batchFrom(run, GetParam().z0);
    ASSERT_EQ(batch.size(), static_cast<std::size_t>(GetParam().n));
    // With five objects and three ordinary ones, indexes 0 to 2 must be ordinary and 3 and 4 hard.
    for (int i = 0; i < GetParam().n; ++i) EXPECT_EQ(isHard(batch[i]), i >= GetParam().ordinary) << batch[i]->name();
}

// Distances just below and exactly at 2500 and 15000 show that the limit itself already belongs to
// the harder stretch: five of five ordinary at 2499, three of five at 2500.
INSTANTIATE_TEST_SUITE_P(Distances, HardShare,
                         testing::Values(ShareCase{2499.0f, 5, 5}, ShareCase{2500.0f, 5, 3}, ShareCase{6999.0f, 4, 3},
                                         ShareCase{7000.0f, 5, 2}, ShareCase{10000.0f, 5, 1}, ShareCase{14999.0f, 4, 1},
                                         ShareCase{15000.0f, 5, 0}, ShareCase{60000.0f, 5, 0}));

struct CarSpeedCase {
    float z0;
    float speed;
};

class CarSpeed : public testing::TestWithParam<CarSpeedCase> {};

TEST_P(CarSpeed, IsThirtyAtTheStartAndTenPercentMorePerThousandUnits) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.game().reset();  // without the batch a run's first frame lays, which may reach z0
    auto& spawner = run.spawner<ObjectSpawner>();
    testing_support::setField(spawner, "_spawnCars", true);
    // 200 units into a car phase, below its limit of 500, so the batch is still one of cars.
    testing_support::setField(spawner, "_distanceCount", GetParam().z0 - 200.0f);
    spawner.object().setPosition({0.0f, 0.0f, GetParam().z0 - kDistance});
    passSpawner(run, kMinSpeed);
    const auto batch = batchFrom(run, GetParam().z0);
    ASSERT_EQ(batch.size(), static_cast<std::size_t>(2 * kMaxObjects));
    for (engine::Object* car : batch)
        EXPECT_NEAR(testing_support::field(*car->getComponent<CarController>(), "_velocity").get<float>(),
                    GetParam().speed, 1e-3f);
}

// The increase is linear, 3 more per thousand units: 30 + 15 = 45 at 5000 and 60 at 10000. The
// sign is negative because cars drive towards the skater.
INSTANTIATE_TEST_SUITE_P(Distances, CarSpeed,
                         testing::Values(CarSpeedCase{0.0f, -30.0f}, CarSpeedCase{5000.0f, -45.0f},
                                         CarSpeedCase{10000.0f, -60.0f}));

struct StartCase {
    float ahead;
    bool drives;
};

class CarStart : public testing::TestWithParam<StartCase> {};

TEST_P(CarStart, ACarDrivesOnlyOnceItIsLessThanAHundredUnitsAhead) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    const float skaterZ = run.skaterObject().position().z;
    engine::Object* car = run.make("CarBlue", {2.0f, 0.0f, skaterZ + GetParam().ahead});
    car->getComponent<CarController>()->init(-30.0f);
    run.step();
    const float moved = car->position().z - (skaterZ + GetParam().ahead);
    // A car at 30 units per second covers half a unit in one frame of a sixtieth of a second.
    if (GetParam().drives)
        EXPECT_NEAR(moved, -30.0f / 60.0f, 1e-3f);
    else
        EXPECT_FLOAT_EQ(moved, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, CarStart, testing::Values(StartCase{100.5f, false}, StartCase{99.5f, true}));

TEST(ObjectSpawner, AContinueClearsTheStreetJustAheadAndBehind) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    auto& spawner = run.spawner<ObjectSpawner>();
    // A skater speed of 40 at z = 3000: obstacles go up to 3000 + 6 × 40; at a spawner z of 5000 cars
    // come at 45 units per second, so cars go up to 3000 + 5.5 × 40 + 2 × 45 = 3310.
    testing_support::setField(spawner, "_skaterMinVelocity", 10.0f);
    testing_support::setField(spawner, "_skaterMaxVelocity", 50.0f);
    // The spawner also stays far ahead of the skater at 3000, so the step below adds no batch to
    // the container.
    spawner.object().setPosition({0.0f, 0.0f, 5000.0f});
    engine::Object* container = run.world.find("Obstacles");
    struct Placed {
        std::string name;
        float z;
        bool stays;
    };
    // Pairs close to the limits pin them down: an obstacle at 3239.9 goes and one at exactly 3240
    // stays. The barrier at 3300 stays although a car at 3309.9 goes, so cars have a limit of
    // their own.
    const std::vector<Placed> placed = {
        {"ObstacleBarrierCentre", 2950.0f, false},
        {"ObstacleDuckBar", 3100.0f, false},
        {"HardDumpstersSides", 3239.9f, false},
        {"ObstacleCratesLeft", 3240.0f, true},
        {"ObstacleBarrierWide", 3300.0f, true},
        {"CarRed", 3309.9f, false},
        {"CarGreen", 3310.1f, true},
        {"CarYellow", 2990.0f, false},
    };
    std::vector<engine::Object*> objects;
    for (const Placed& p : placed) objects.push_back(run.make(p.name, {0.0f, 0.0f, p.z}, container));
    run.moveSkater(3000.0f, 40.0f, 50.0f);
    run.game().setContinueVideo();
    EXPECT_FLOAT_EQ(run.skaterObject().position().z, 3000.0f) << "the skater continues where it fell";
    run.step();
    std::vector<std::string> left;
    for (engine::Object* o : run.contents("Obstacles")) left.push_back(o->name());
    std::vector<std::string> expected;
    for (const Placed& p : placed)
        if (p.stays) expected.push_back(p.name + "(Clone)");
    // The comparison includes the order, so the survivors must still stand in the container in the
    // order they were placed.
    EXPECT_EQ(left, expected);
    EXPECT_FLOAT_EQ(spawnerZ(run), 5000.0f) << "the spawner keeps its place";
}
