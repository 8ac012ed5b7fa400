/*
 * Checks the templates a run is built from against the names authored in the scene's
 * TemplatesList, so the expected names are not a second copy kept here. Random picks are first
 * compared with those lists. The shape tests then make a copy of a template beside the run, look
 * through its objects for layers, tags, colliders and bodies, and destroy it again. The
 * table-driven test at the end silences the spawners and lets the skater ride into one template,
 * judging its shape by whether the skater goes down. Each test builds its own RunScene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "core/CoinSpawner.h"
#include "core/ObjectSpawner.h"
#include "core/PowerUpsSpawner.h"
#include "core/TemplatesList.h"
#include "engine/colliders.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

// Layers are compared by number, so these have to match the numbering the templates are authored
// with.
constexpr int kObstacleLayer = 9, kCarLayer = 10, kPickupLayer = 11, kStreetLayer = 12, kClearanceLayer = 13;

// Reads the names out of the list component's own field, so a template added to the scene's list
// is covered without touching the tests.
std::vector<std::string> listOf(const TemplatesList& list, const std::string& field) {
    std::vector<std::string> names;
    for (const auto& n : testing_support::field(list, field)) names.push_back(n.get<std::string>());
    return names;
}

// Visits the object itself before its children, so a check passed here covers the template's root
// as well as its parts.
void forTree(engine::Object& o, const std::function<void(engine::Object&)>& f) {
    f(o);
    for (engine::Object* c : o.children()) forTree(*c, f);
}

// A copy of the template far from the run, checked and then removed.
struct Sample {
    // Held by reference: the scene has to outlive the sample, which the destructor relies on.
    RunScene& run;
    engine::Object* o;
    Sample(RunScene& r, const std::string& name) : run(r), o(r.make(name, {200.0f, 0.0f, 0.0f})) {}
    // Runs at the end of each loop turn, and also when a failed ASSERT leaves the test early.
    ~Sample() { run.world.destroy(o); }
};

}  // namespace

// Comparing whole sets catches both a listed template that is never picked and a pick that is not
// listed. A name listed twice counts once.
TEST(RunTemplates, RandomPicksOverTheRealListsReachEveryTemplateAndNothingElse) {
    RunScene run(run_test::RunOptions::steeredByTest());
    auto& list = *run.world.find("TemplatesList")->getComponent<TemplatesList>();
    const std::map<std::string, std::function<TemplatesList::Template()>> picks = {
        {"Street", [&] { return list.getStreet(); }},
        {"Obstacles", [&] { return list.getObstacle(); }},
        {"ObstaclesHard", [&] { return list.getObstacleHard(); }},
        {"Cars", [&] { return list.getCar(); }},
        {"ObstaclesTutorial", [&] { return list.getObstacleTutorial(); }},
    };
    for (const auto& [field, pick] : picks) {
        const auto names = listOf(list, field);
        ASSERT_FALSE(names.empty()) << field;
        std::set<std::string> seen;
        // With ten templates picked evenly, the chance of missing a given one in 400 draws is
        // 0.9^400, below 1e-18, so a missing name means the pick cannot reach it.
        for (int i = 0; i < 400; ++i) seen.insert(pick().name);
        EXPECT_EQ(seen, std::set<std::string>(names.begin(), names.end())) << field;
    }
    // The comparison above would also hold for a list of one, so variety needs its own lower
    // bounds.
    EXPECT_GE(listOf(list, "Street").size(), 2u);
    EXPECT_GE(listOf(list, "Cars").size(), 3u);
}

TEST(RunTemplates, StreetSegmentsEndInOneLimitOnTheCentreLineAndMeetNothing) {
    RunScene run(run_test::RunOptions::steeredByTest());
    auto& list = *run.world.find("TemplatesList")->getComponent<TemplatesList>();
    for (const auto& name : listOf(list, "Street")) {
        Sample s(run, name);
        int limits = 0;
        for (engine::Object* c : s.o->children())
            if (c->name() == "Limit") {
                ++limits;
                // The sample stands at x = 200, so the limit is measured relative to its root. The
                // exact comparisons with 0 below work because equal coordinates cancel out.
                const engine::Vec3 end = c->position() - s.o->position();
                EXPECT_EQ(end.x, 0.0f) << name;
                EXPECT_EQ(end.y, 0.0f) << name;
                EXPECT_GE(end.z, 90.0f) << name << ": a segment reaches past the fog";
            }
        EXPECT_EQ(limits, 1) << name;
        // One collider anywhere in a segment fails this, not just one on its root.
        forTree(*s.o, [&](engine::Object& o) {
            EXPECT_EQ(o.layer(), kStreetLayer) << name << "/" << o.name();
            EXPECT_EQ(o.getComponent<engine::Collider>(), nullptr) << name << "/" << o.name();
        });
    }
}

TEST(RunTemplates, ObstaclesAndCarsCarryTheirRoleOnEveryCollider) {
    RunScene run(run_test::RunOptions::steeredByTest());
    auto& list = *run.world.find("TemplatesList")->getComponent<TemplatesList>();
    std::vector<std::string> obstacles = listOf(list, "Obstacles");
    for (const auto& field : {"ObstaclesHard", "ObstaclesTutorial"})
        for (const auto& n : listOf(list, field)) obstacles.push_back(n);
    // These two come from their own getters and may not be in the lists above; one that is listed
    // too is merely checked twice.
    obstacles.push_back(list.getObstacleToJump().name);
    obstacles.push_back(list.getObstacleToDuck().name);
    for (const auto& name : obstacles) {
        Sample s(run, name);
        int colliders = 0;
        forTree(*s.o, [&](engine::Object& o) {
            // Returning here keeps the marker out of the collider count, so a template with
            // nothing but a clearance marker still fails below.
            if (o.layer() == kClearanceLayer) {
                // The space under a duck bar, marked for the power-up spawner's ray alone.
                auto* marker = o.getComponent<engine::Collider>();
                EXPECT_TRUE(marker && marker->isTrigger()) << name << "/" << o.name();
                return;
            }
            EXPECT_EQ(o.layer(), kObstacleLayer) << name << "/" << o.name();
            if (auto* c = o.getComponent<engine::Collider>()) {
                ++colliders;
                EXPECT_FALSE(c->isTrigger()) << name;
                // The tag must be set, yet must not be the one that the cars carry.
                EXPECT_NE(o.tag(), "Untagged") << name << "/" << o.name();
                EXPECT_NE(o.tag(), "Car") << name;
            }
        });
        EXPECT_GT(colliders, 0) << name;
        if (s.o->getComponent<CarBarricadeController>()) {
            auto* body = s.o->getComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr) << name;
            EXPECT_FALSE(body->isKinematic());
            EXPECT_FALSE(body->useGravity()) << name << ": there is no ground to hold it";
        }
    }
    for (const auto& name : listOf(list, "Cars")) {
        Sample s(run, name);
        EXPECT_TRUE(s.o->compareTag("Car")) << name;
        EXPECT_EQ(s.o->layer(), kCarLayer) << name;
        auto* body = s.o->getComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << name;
        // Both flags have to be false: a single true one makes the whole condition true.
        EXPECT_FALSE(body->isKinematic() || body->useGravity()) << name;
        EXPECT_NE(s.o->getComponent<CarController>(), nullptr) << name;
    }
}

TEST(RunTemplates, PickupsAreTaggedTriggersOnThePickupLayer) {
    RunScene run(run_test::RunOptions::steeredByTest());
    // The template's name doubles as the tag expected on it.
    for (const std::string name : {"Coin", "Iman", "Multiplicador"}) {
        Sample s(run, name);
        EXPECT_EQ(s.o->tag(), name);
        EXPECT_EQ(s.o->layer(), kPickupLayer);
        auto* c = s.o->getComponent<engine::Collider>();
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->isTrigger()) << name;
    }
}

// The skater rides into one template across the street from 20 units away and acts when it is
// 4 units ahead: +1 jumps, -1 ducks, 0 rides on.
struct PassCase {
    const char* templateName;
    float input;
    bool passes;
};

class ObstacleShape : public testing::TestWithParam<PassCase> {};

// Sends the move for a single step, then rides on with a neutral axis. The sideways axis stays 0,
// so the skater meets the template on the line it started on.
TEST_P(ObstacleShape, TellsWhetherToJumpDuckOrSteer) {
    RunScene run(run_test::RunOptions::steeredByTest());
    // Without this, a spawned obstacle could bring the skater down and the result would say
    // nothing about the template under test.
    run.silence<ObjectSpawner>();
    run.silence<CoinSpawner>();
    run.silence<PowerUpsSpawner>();
    const float z = run.skaterObject().position().z + 20.0f;
    run.make(GetParam().templateName, {0.0f, 0.0f, z});
    const float actAt = 4.0f;  // a third of a second ahead at the starting speed
    bool acted = false;
    // The steps have to suffice for the 20 units to the template and 1 more beyond it, or the
    // passing cases fail on distance.
    for (int f = 0; f < 150; ++f) {
        // True in one step at most, because acted latches right after it. In the 0 cases it still
        // fires but sends no input.
        const bool now = !acted && z - run.skaterObject().position().z <= actAt;
        acted = acted || now;
        run.skater().setAxis({0.0f, now ? GetParam().input : 0.0f});
        run.step();
    }
    EXPECT_EQ(!run.skater().isDown(), GetParam().passes);
    if (GetParam().passes) {
        // Staying up is not enough: a skater that never reached the template would also be up.
        EXPECT_GT(run.skaterObject().position().z, z + 1.0f) << "the skater rode past it";
    }
}

// The failing rows matter as much as the passing ones. The duck bar lets a duck through but stops
// a jump and a plain ride, the centre dumpster stops both moves and so demands steering, and
// HardDumpstersSides leaves the centre line open.
INSTANTIATE_TEST_SUITE_P(
    Templates, ObstacleShape,
    testing::Values(PassCase{"ObstacleBarrierWide", 1.0f, true}, PassCase{"ObstacleBarrierWide", 0.0f, false},
                    PassCase{"ObstacleDuckBar", -1.0f, true}, PassCase{"ObstacleDuckBar", 1.0f, false},
                    PassCase{"ObstacleDuckBar", 0.0f, false}, PassCase{"ObstacleDumpsterCentre", 1.0f, false},
                    PassCase{"ObstacleDumpsterCentre", -1.0f, false}, PassCase{"ObstacleToJump", 1.0f, true},
                    PassCase{"ObstacleToDuck", -1.0f, true}, PassCase{"HardDumpstersSides", 0.0f, true},
                    PassCase{"HardCratesLeftCentre", 1.0f, false}));
