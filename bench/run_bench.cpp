// The run scene as the player meets it: a full street of segments, obstacles, cars, coins and
// power-ups around an invulnerable skater that rides on, measured one 60 Hz frame at a time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/Game.h"
#include "engine/heap_count.h"
#include "engine/object.h"
#include "engine/world.h"
#include "register_types.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The run scene with the invulnerable skater ridden to `distance`, with a whole street around it.
class RunWorld {
public:
    explicit RunWorld(float distance) {
        _data = std::filesystem::temp_directory_path() / ("tarmiro-bench-run-" + std::to_string(getpid()));
        std::filesystem::remove_all(_data);
        Game::setInvulnerable(true);
        _world = std::make_unique<engine::World>(engine::WorldConfig{TARMIRO_ASSETS_DIR, _data, 1});
        registerGameTypes(_world->types());
        _world->createPersistentObjects();
        _world->loadSceneNow("SceneIngame");
        _world->step(kFrame);
        // Ridden there, not put there: the spawners lay their street as the skater goes.
        const Game* game = Game::Instance();
        const engine::Object* skater = game ? game->getSkater() : nullptr;
        while (skater && skater->position().z < distance) _world->step(kFrame);
        for (int i = 0; i < 300; ++i) _world->step(kFrame);
    }
    ~RunWorld() {
        _world.reset();
        Game::setInvulnerable(false);
        std::filesystem::remove_all(_data);
    }
    engine::World& world() { return *_world; }

private:
    std::filesystem::path _data;
    std::unique_ptr<engine::World> _world;
};

// Every frame of a ride, spawning ones included, from distance 0, 1,000, 5,000 or 10,000 on.
void BM_RunFrame(benchmark::State& state) {
    RunWorld run(static_cast<float>(state.range(0)));
    const std::uint64_t allocationsBefore = engine::heap::allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        run.world().step(kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(engine::heap::allocations() - allocationsBefore) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(run.world().objectCount());
}
BENCHMARK(BM_RunFrame)->Arg(0)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Only the frames in which something new appears on the street (a segment, a row of coins, an
// obstacle batch): the frames between them run untimed.
void BM_SpawningFrame(benchmark::State& state) {
    RunWorld run(1000.0f);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (;;) {
            const std::size_t before = run.world().objectCount();
            const auto start = Clock::now();
            run.world().step(kFrame);
            const auto end = Clock::now();
            if (run.world().objectCount() > before) {
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                break;
            }
        }
    }
}
BENCHMARK(BM_SpawningFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
