#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "engine/colliders.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"

namespace {

// A stretch of street: 280 static or trigger objects (street segments, obstacles, coins that spin
// in place) and 20 bodies that move every frame (cars, rolling barricades, the skater).
void buildStreet(engine::World& world) {
    for (int i = 0; i < 280; ++i) {
        engine::Object* o = world.createObject("Thing" + std::to_string(i));
        const float z = float(i) * 1.5f;
        o->setPosition(engine::Vec3(float(i % 3 - 1) * 2.0f, i % 4 == 0 ? 0.0f : 1.0f, z));
        auto* c = o->addComponent<engine::BoxCollider>();
        c->setTrigger(i % 4 != 0);  // three of four are coins or power-ups
    }
    for (int i = 0; i < 20; ++i) {
        engine::Object* o = world.createObject("Car" + std::to_string(i));
        o->setPosition(engine::Vec3(float(i % 3 - 1) * 2.0f, 0.6f, float(i) * 20.0f));
        auto* b = o->addComponent<engine::Rigidbody>();
        b->setUseGravity(false);
        b->setVelocity(engine::Vec3(0, 0, -8));
        o->addComponent<engine::BoxCollider>()->setSize(engine::Vec3(1.5f, 1.0f, 3.0f));
    }
}

void BM_PhysicsStep300Bodies(benchmark::State& state) {
    const BenchFolder folder("physics");
    engine::World world(folder.config());
    buildStreet(world);
    engine::PhysicsSystem& physics = engine::physics(world);
    physics.physicsStep(1.0f / 60.0f);  // builds the collision objects
    for (auto _ : state) physics.physicsStep(1.0f / 60.0f);
}
BENCHMARK(BM_PhysicsStep300Bodies)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllOnStreet(benchmark::State& state) {
    const BenchFolder folder("rays");
    engine::World world(folder.config());
    buildStreet(world);
    engine::PhysicsSystem& physics = engine::physics(world);
    physics.physicsStep(1.0f / 60.0f);
    float z = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics.raycastAll({engine::Vec3(0, 6, z), engine::Vec3(0, -1, 0)}, 6.0f));
        z = z > 400.0f ? 0.0f : z + 0.7f;
    }
}
BENCHMARK(BM_RaycastAllOnStreet)->Unit(benchmark::kMicrosecond);

}  // namespace
