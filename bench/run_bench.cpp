// The run scene as the player meets it: a full street of segments, obstacles, cars, coins and
// power-ups around an invulnerable skater that rides on, measured one 60 Hz frame at a time.
// A frame "spawns" when it makes an object; "quiet" frames make none (they may still destroy some).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bot/TarmiroSession.h"
#include "core/CoinSpawner.h"
#include "core/Game.h"
#include "engine/heap_count.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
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
        _world = std::make_unique<engine::World>(engine::WorldConfig{TARMIRO_ASSETS_DIR, _data, 1});
        engine::SessionSettings invulnerable;
        invulnerable.invulnerable = true;
        _session = std::make_unique<TarmiroSession>(*_world, invulnerable);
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
        _session.reset();
        _world.reset();
        std::filesystem::remove_all(_data);
    }
    engine::World& world() { return *_world; }

private:
    std::filesystem::path _data;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<TarmiroSession> _session;  // the world's; goes first
};

// 1,800 frames that lay nothing, from the moment the skater reaches the distance in the name: the
// frame of that stretch of the street (the skater covers well under 1,000 units meanwhile). The
// frames that lay something run in between, untimed, and are counted: BM_SpawningFrame times those.
// Timing every frame would weigh the street's speed in: the skater starts slowly and lays a batch
// about half as often in its first 30 s as at full speed, so the first stretch would read cheaper
// for the frames it skips, not for being cheaper. Run with --benchmark_repetitions=3 for a median.
//
// What is left to differ is the street itself, which the game's rules make differ from stretch to
// stretch; the counters average it over the timed frames (a count read once at the end can say a
// dozen cars for a stretch that held one). What costs is what moves: "moving cars", those driving
// at the skater (a car starts once the skater is within its reach), each a body Bullet integrates,
// moves in its broadphase and hands back every step; and "flying coins", the coins taken in the last
// two seconds, which fly off as triggers that move every frame (the faster the skater, the more).
// "cars" counts the waiting ones too, which cost less. The first stretch has no cars (the game sends
// them only after it), and at high speed cars pass within a fraction of a second, so a stretch can
// hold cars and almost none of them moving. A flat engine gives the same figure for like counters,
// whatever the distance.
constexpr int kRunFrames = 1800;

// What moves on the street: the cars (and those of them driving), and the coins flying off.
struct StreetCount {
    int cars = 0;
    int movingCars = 0;
    int flyingCoins = 0;
};

StreetCount countStreet(engine::World& world) {
    StreetCount count;
    for (const engine::Object* car : world.findAllWithTag("Car")) {
        ++count.cars;
        const auto* body = car->getComponent<engine::Rigidbody>();
        if (body && body->velocity() != engine::Vec3(0.0f)) ++count.movingCars;
    }
    if (const engine::Object* coins = world.find("Coins"))
        for (const engine::Object* coin : coins->children())
            if (const auto* controller = coin->getComponent<CoinController>(); controller && controller->taken())
                ++count.flyingCoins;
    return count;
}

// One frame stepped and timed, with the objects it made and the heap allocations it did.
struct TimedFrame {
    double seconds = 0.0;
    std::uint64_t made = 0;
    std::uint64_t allocations = 0;
};

TimedFrame stepTimed(engine::World& world) {
    using Clock = std::chrono::steady_clock;
    const std::uint64_t madeBefore = world.objectsMade();
    const std::uint64_t allocationsBefore = engine::heap::allocations();
    const auto start = Clock::now();
    world.step(kFrame);
    const auto end = Clock::now();
    return {std::chrono::duration<double>(end - start).count(), world.objectsMade() - madeBefore,
            engine::heap::allocations() - allocationsBefore};
}

void BM_RunFrame(benchmark::State& state) {
    RunWorld run(static_cast<float>(state.range(0)));
    const engine::Object* skater = Game::Instance()->getSkater();
    const float from = skater->position().z;
    double spawning = 0.0, allocations = 0.0, cars = 0.0, movingCars = 0.0, flyingCoins = 0.0;
    for (auto _ : state) {
        for (;;) {
            const TimedFrame frame = stepTimed(run.world());
            if (frame.made > 0) {
                spawning += 1.0;
                continue;
            }
            state.SetIterationTime(frame.seconds);
            allocations += static_cast<double>(frame.allocations);
            const StreetCount count = countStreet(run.world());  // untimed, after the heap count
            cars += count.cars;
            movingCars += count.movingCars;
            flyingCoins += count.flyingCoins;
            break;
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["spawning frames"] = spawning;
    // The first stretch has no cars yet: the game sends them only after it.
    state.counters["cars"] = benchmark::Counter(cars, benchmark::Counter::kAvgIterations);
    state.counters["moving cars"] = benchmark::Counter(movingCars, benchmark::Counter::kAvgIterations);
    state.counters["flying coins"] = benchmark::Counter(flyingCoins, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(run.world().objectCount());
    state.counters["ridden"] = skater->position().z - from;
}
BENCHMARK(BM_RunFrame)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(kRunFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Only the frames in which something new appears on the street (a segment, a row of coins, a
// power-up, an obstacle batch), 200 of them from the distance in the name on; the frames between
// them run untimed. Counters: the objects each such frame made and its heap allocations.
void BM_SpawningFrame(benchmark::State& state) {
    RunWorld run(static_cast<float>(state.range(0)));
    double made = 0.0, allocations = 0.0;
    for (auto _ : state) {
        for (;;) {
            const TimedFrame frame = stepTimed(run.world());
            if (frame.made > 0) {
                state.SetIterationTime(frame.seconds);
                made += static_cast<double>(frame.made);
                allocations += static_cast<double>(frame.allocations);
                break;
            }
        }
    }
    state.counters["made/frame"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
    state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawningFrame)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Frames that lay nothing must not touch the heap, whatever the distance: the count of allocations
// over 1,800 ridden frames, spawning frames left out.
void BM_QuietFrameAllocations(benchmark::State& state) {
    RunWorld run(static_cast<float>(state.range(0)));
    double quietFrames = 0.0, allocations = 0.0;
    for (auto _ : state) {
        const std::uint64_t before = run.world().objectsMade();
        const std::uint64_t allocationsBefore = engine::heap::allocations();
        run.world().step(kFrame);
        if (run.world().objectsMade() > before) continue;
        quietFrames += 1.0;
        allocations += static_cast<double>(engine::heap::allocations() - allocationsBefore);
    }
    state.counters["quiet frames"] = quietFrames;
    state.counters["allocs in them"] = allocations;
}
BENCHMARK(BM_QuietFrameAllocations)->Arg(1000)->Iterations(kRunFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
