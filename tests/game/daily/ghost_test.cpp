// The ghost of the day's best on the real run scene: the best attempt ridden with the HUD on tilt,
// then a later attempt at the same street in which the ghost rides the best's recording again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "daily/DailyStreet.h"
#include "daily/Ghost.h"
#include "daily/GhostRide.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "game/core/run_fixture.h"

using run_test::RunOptions;
using run_test::RunScene;
using testing_support::tilt;

namespace {

constexpr const char* kDay = "2027-01-05";

RunOptions dailyAttempt() {
    RunOptions o = RunOptions::playing();
    o.daily = kDay;
    return o;
}

// A weaving line: a second to the left, a second to the right, from the third second on.
float weave(long frame) {
    if (frame < 180) return 0.0f;
    return (frame / 60) % 2 == 0 ? -0.35f : 0.35f;
}

struct Frame {
    long frame = 0;  // of the attempt's recording, which began with its scene
    engine::Vec3 position;
    int coins = 0;
};

// Rides an attempt tilting by `steer` until its skater is down, or `most` frames, or `until` says;
// what the skater did at each frame ridden (the fixture rode the first two).
template <class Steer, class Until>
std::vector<Frame> ride(RunScene& run, Steer steer, long most, Until until) {
    std::vector<Frame> frames;
    for (long f = 0; f < most && !run.skater().isDown() && !until(f); ++f) {
        const long frame = run.world.recordedFrames() + 1;  // the recording is handed over at the crash
        run.step(tilt(steer(frame)));
        frames.push_back({frame, run.skaterObject().position(), run.game().getCoinsCount()});
    }
    return frames;
}

Ghost& ghostOf(RunScene& run) {
    return *run.world.findObjectOfType<Ghost>();
}

}  // namespace

TEST(Ghost, RidesTheDaysBestLineFrameForFrameSeeThroughAndOutOfTheWay) {
    auto data = std::make_shared<testing_support::TempDir>();
    std::vector<Frame> best;
    {
        RunScene first(dailyAttempt(), data);
        EXPECT_EQ(ghostOf(first).figure(), nullptr) << "no best yet: no ghost";
        best = ride(first, weave, 6000, [](long) { return false; });
        ASSERT_TRUE(first.skater().isDown()) << "the weave crashes somewhere";
        const std::optional<Daily::DailyRecording> kept = Daily::DailyStreet::of(first.world).best();
        ASSERT_TRUE(kept);
        ASSERT_EQ(kept->end.frames, best.back().frame) << "the recording ends at the crash";
    }
    RunScene later(dailyAttempt(), data);
    Ghost& ghost = ghostOf(later);
    // The later attempt rides straight on: it takes another line than the best, which the ghost keeps.
    for (const Frame& was : best) {
        later.step();
        const engine::Object* figure = ghost.figure();
        ASSERT_NE(figure, nullptr) << "frame " << was.frame;
        ASSERT_EQ(ghost.ride()->frame(), was.frame) << "in step with the attempt";
        const engine::Vec3 at = figure->position();
        ASSERT_EQ(at.x, was.position.x) << "frame " << was.frame;
        ASSERT_EQ(at.y, was.position.y) << "frame " << was.frame;
        ASSERT_EQ(at.z, was.position.z) << "frame " << was.frame;
    }
    EXPECT_NE(later.skaterObject().position().x, best.back().position.x) << "the attempt rode another line";
    // See-through, with nothing a run could touch.
    std::vector<engine::MeshRenderer*> parts;
    ghost.figure()->getComponentsInChildren(parts, true);
    ASSERT_FALSE(parts.empty());
    for (const engine::MeshRenderer* part : parts) EXPECT_LT(part->color().w, 1.0f) << part->object().name();
    std::vector<engine::BoxCollider*> colliders;
    ghost.figure()->getComponentsInChildren(colliders, true);
    EXPECT_TRUE(colliders.empty());
    // Past the best's crash the ghost is gone, and so is its world.
    later.step();
    EXPECT_EQ(ghost.figure(), nullptr);
    EXPECT_EQ(ghost.ride(), nullptr);
}

// The same later attempt with and without a best to show: the ghost changes nothing of the run.
TEST(Ghost, NeverCollidesNorTakesCoins) {
    auto withBest = std::make_shared<testing_support::TempDir>();
    {
        RunScene first(dailyAttempt(), withBest);
        ride(first, weave, 6000, [](long) { return false; });
        ASSERT_TRUE(Daily::DailyStreet::of(first.world).best());
    }
    const auto straightOn = [](long) { return 0.0f; };
    const long frames = 900;
    std::vector<Frame> shown, alone;
    {
        RunScene later(dailyAttempt(), withBest);
        shown = ride(later, straightOn, frames, [](long) { return false; });
        EXPECT_NE(ghostOf(later).ride(), nullptr);
    }
    {
        RunScene later(dailyAttempt());
        alone = ride(later, straightOn, frames, [](long) { return false; });
        EXPECT_EQ(ghostOf(later).ride(), nullptr);
    }
    ASSERT_EQ(shown.size(), alone.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i].position, alone[i].position) << "frame " << shown[i].frame;
        ASSERT_EQ(shown[i].coins, alone[i].coins) << "frame " << shown[i].frame;
    }
}

TEST(Ghost, ANormalRunHasNone) {
    RunScene normal(RunOptions::playing());
    normal.steps(60);
    EXPECT_EQ(ghostOf(normal).ride(), nullptr);
    EXPECT_EQ(ghostOf(normal).figure(), nullptr);
}
