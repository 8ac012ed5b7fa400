// No power-up lies inside an obstacle: the power-up spawner's free-spot ray looks where the obstacles
// it guards against already stand. Ridden over fifteen kilometres with six seeds, the skater kept beside
// the street (so nothing ends the ride) while every spawner lays what it would for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/colliders.h"
#include "game/core/run_fixture.h"

namespace {

struct Box {
    engine::Vec3 low, high;
};

// The obstacles' colliders as boxes (obstacles are laid without rotation); cars are traffic, not
// obstacles, and drive through everything.
std::vector<Box> obstacleBoxes(engine::World& world) {
    std::vector<Box> boxes;
    engine::Object* container = world.find("Obstacles");
    if (!container) return boxes;
    for (engine::Object* obstacle : container->children()) {
        if (obstacle->tag() == "Car") continue;
        std::vector<engine::BoxCollider*> colliders;
        obstacle->getComponentsInChildren(colliders);
        for (const engine::BoxCollider* c : colliders) {
            const engine::Vec3 centre = c->object().position() + c->center();
            boxes.push_back({centre - c->size() * 0.5f, centre + c->size() * 0.5f});
        }
    }
    return boxes;
}

bool sphereMeetsBox(const engine::Vec3& centre, float radius, const Box& b) {
    float d2 = 0.0f;
    for (int a = 0; a < 3; ++a) {
        const float nearest = std::clamp(centre[a], b.low[a], b.high[a]);
        d2 += (centre[a] - nearest) * (centre[a] - nearest);
    }
    return d2 < radius * radius;
}

TEST(PowerUpClearance, OverFifteenKilometresAndSixSeedsNoPowerUpLiesInAnObstacle) {
    int laid = 0, inside = 0;
    std::string first;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 7u}) {
        run_test::RunOptions options;
        options.seed = seed;
        run_test::RunScene run(options);
        std::vector<const engine::Object*> judged;  // each power-up is judged once, as the skater reaches it
        while (run.skaterObject().position().z < 15000.0f) {
            const engine::Vec3 at = run.skaterObject().position();
            run.skaterObject().setPosition({50.0f, at.y, at.z});
            run.frames(1);
            engine::Object* powerUps = run.world.find("PowerUps");
            if (!powerUps) continue;
            const std::vector<engine::Object*> all = powerUps->children();
            const float z = run.skaterObject().position().z;
            std::vector<Box> boxes;
            for (auto p = all.rbegin(); p != all.rend(); ++p) {
                const engine::Vec3 spot = (*p)->position();
                if (spot.z > z + 1.0f) continue;  // not reached yet
                if (spot.z < z - 1.0f) break;     // passed (and judged) before
                if (std::find(judged.begin(), judged.end(), *p) != judged.end()) continue;
                judged.push_back(*p);
                if (boxes.empty()) boxes = obstacleBoxes(run.world);
                ++laid;
                const float radius = (*p)->getComponent<engine::SphereCollider>()->radius();
                if (std::any_of(boxes.begin(), boxes.end(),
                                [&](const Box& b) { return sphereMeetsBox(spot, radius, b); })) {
                    ++inside;
                    if (first.empty())
                        first = "seed " + std::to_string(seed) + ": " + (*p)->tag() + " at x " +
                                std::to_string(spot.x) + " z " + std::to_string(spot.z);
                }
            }
        }
    }
    EXPECT_GT(laid, 100);
    EXPECT_EQ(inside, 0) << "of " << laid << " power-ups; the first: " << first;
}

}  // namespace
