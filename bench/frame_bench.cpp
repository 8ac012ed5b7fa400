/*
 * Measures the time of one world step while 500 objects each turn themselves through a behaviour,
 * in a scratch world built afresh on every call of the benchmark function.
 */
#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "engine/behaviour.h"

namespace {

class Spinner final : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Spinner)

public:
    static void reflect(engine::TypeBuilder&) {}

protected:
    // The angle grows before it is passed on: the first update sets 1, the second 2.
    void onUpdate() override { object().setLocalEulerAngles(engine::Vec3(0, _angle += 1.0f, 0)); }

private:
    float _angle = 0.0f;
};

// The frame loop with 500 objects that each run a trivial behaviour.
void BM_FrameWith500Behaviours(benchmark::State& state) {
    const BenchFolder folder("frame");
    engine::World world(folder.config());
    world.types().add<Spinner>();
    for (int i = 0; i < 500; ++i) world.createObject("Object" + std::to_string(i))->addComponent<Spinner>();
    // One step outside the loop keeps first-frame work out of the timing.
    world.step(1.0f / 60.0f);
    for (auto _ : state) world.step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith500Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
