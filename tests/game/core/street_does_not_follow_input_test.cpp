// The street laid on one seed does not depend on what the player does before the first crash: jumps,
// ducks and steering draw nothing from the street's random numbers (which of the jump animations shows
// draws from a stream of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/Skater.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"
#include "support/scene_fixture.h"

namespace {

using Laid = std::tuple<std::string, float, float, float>;  // container/name, x, y, z where first seen

struct Ride {
    std::vector<std::pair<engine::Handle<engine::Object>, Laid>> seen;  // everything laid, as it was laid
    std::map<std::string, float> farthest;  // by container: each spawner lays its own distance ahead
    int frames = 0;
};

// Takes note of what the spawners laid since the last look, where it lies when first seen (the end of
// the frame it was made in, before anything moved it).
void look(engine::World& world, Ride& ride) {
    for (const char* container : {"Streets", "Obstacles", "Coins", "PowerUps"}) {
        engine::Object* c = world.find(container);
        if (!c) continue;
        for (engine::Object* o : c->children()) {
            const bool known =
                std::any_of(ride.seen.begin(), ride.seen.end(), [&](const auto& s) { return s.first.get() == o; });
            if (known) continue;
            const engine::Vec3 p = o->position();
            ride.seen.push_back(
                {engine::Handle<engine::Object>(o), {std::string(container) + "/" + o->name(), p.x, p.y, p.z}});
            auto [at, made] = ride.farthest.try_emplace(container, p.z);
            if (!made) at->second = std::max(at->second, p.z);
        }
    }
}

// Rides seed 31 for up to `frames` turns of `play`, and stops before the first crash.
Ride ride(int frames, const std::function<void(testing_support::SceneFixture&, int)>& play) {
    testing_support::SceneFixture f({.scene = "SceneIngame", .seed = 31});
    f.start();
    Ride r;
    look(f.world, r);
    for (int i = 0; i < frames; ++i) {
        play(f, i);
        const Skater* skater = Game::Instance()->getSkater()->getComponent<Skater>();
        if (skater->isDown()) break;
        look(f.world, r);
        r.frames = i + 1;
    }
    return r;
}

// What a ride laid of each container up to where both rides laid that container.
std::set<Laid> layingOfBoth(const Ride& r, const Ride& other) {
    std::set<Laid> out;
    for (const auto& s : r.seen) {
        const std::string& path = std::get<0>(s.second);
        const std::string container = path.substr(0, path.find('/'));
        const auto mine = r.farthest.find(container), theirs = other.farthest.find(container);
        if (theirs == other.farthest.end()) continue;
        if (std::get<3>(s.second) <= std::min(mine->second, theirs->second)) out.insert(s.second);
    }
    return out;
}

}  // namespace

TEST(StreetDoesNotFollowInput, JumpsDucksAndSteeringLayTheSameStreet) {
    const Ride still = ride(600, [](testing_support::SceneFixture& f, int) { f.step(); });
    // Three jumps, a duck and a lean each way, a second apart; each gesture takes three frames.
    const Ride busy = ride(600, [](testing_support::SceneFixture& f, int i) {
        const int beat = i % 60;
        if (beat == 10 && i / 60 % 2 == 0) return f.swipe(120.0f);  // up: a jump
        if (beat == 10) return f.swipe(-120.0f);                    // down: a duck
        engine::FrameInput in;
        in.acceleration = {beat < 30 ? -0.3f : 0.3f, 0.0f, -1.0f};
        f.step(std::move(in));
    });
    ASSERT_GT(busy.frames, 200) << "the busy ride crashed before it laid much";
    // Up to where both rides laid each part of the street: its segments, obstacles, cars, coins and
    // power-ups.
    const std::set<Laid> a = layingOfBoth(still, busy), b = layingOfBoth(busy, still);
    EXPECT_GT(a.size(), 15u);
    EXPECT_EQ(a, b) << "the street laid followed the input";
}
