/*
 * Drives the run scene frame by frame and reads the street back from the children of "Streets",
 * oldest segment first. Each test places the skater, steps, then compares segment starts along z
 * with the "Limit" child that marks where the next segment begins. Together they pin the first
 * start, the one-segment-a-frame chain and the distance at which old segments go.
 */
#include <gtest/gtest.h>

#include "core/ObjectSpawner.h"
#include "core/StreetSpawner.h"
#include "game/core/run_fixture.h"

using run_test::RunScene;

namespace {

std::vector<float> segmentStarts(RunScene& run) {
    std::vector<float> z;
    for (engine::Object* s : run.contents("Streets")) z.push_back(s->position().z);
    return z;
}

// Null when the segment has no such child, so callers assert on the result before reading its
// position.
engine::Object* limitOf(engine::Object* segment) {
    for (engine::Object* c : segment->children())
        if (c->name() == "Limit") return c;
    return nullptr;
}

}  // namespace

TEST(StreetSpawner, ANewRunLaysItsFirstSegmentTenUnitsBehindTheStartOnTheFirstFrame) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.game().reset();
    EXPECT_TRUE(run.contents("Streets").empty()) << "a new run wipes the old street";
    run.step();
    EXPECT_EQ(segmentStarts(run), (std::vector<float>{-10.0f}));
    EXPECT_FLOAT_EQ(run.spawner<StreetSpawner>().object().position().z, -10.0f);
}

TEST(StreetSpawner, ChainsEachSegmentAtTheLimitOfTheOneBeforeOneASpawnPerFrame) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    for (int i = 0; i < 6; ++i) {
        const auto before = run.contents("Streets");
        run.moveSkater(before.back()->position().z + 0.5f, 12.0f, 50.0f);
        run.step();
        const auto after = run.contents("Streets");
        ASSERT_GE(after.size(), 2u);
        // Counted from the back because the same step may also remove segments at the front. The
        // former last must now be second to last, which rules out two spawns in one frame.
        EXPECT_EQ(after[after.size() - 2], before.back()) << "one segment per frame";
        engine::Object* limit = limitOf(before.back());
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(after.back()->position(), limit->position());
        EXPECT_FLOAT_EQ(run.spawner<StreetSpawner>().object().position().z, after.back()->position().z);
    }
}

struct Behind {
    float skaterZ;
    bool firstStays;
};

class StreetRemoval : public testing::TestWithParam<Behind> {};

TEST_P(StreetRemoval, ASegmentGoesOnlyWhenItsStartLiesMoreThanAHundredBehind) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    run.game().reset();
    run.step();
    ASSERT_EQ(segmentStarts(run), (std::vector<float>{-10.0f}));
    engine::Object* end = limitOf(run.contents("Streets").front());
    ASSERT_NE(end, nullptr);
    // Copied before the step, since that step may remove the segment together with its limit.
    const float nextStart = end->position().z;
    run.moveSkater(GetParam().skaterZ, 12.0f, 50.0f);
    run.step();
    const auto starts = segmentStarts(run);
    ASSERT_FALSE(starts.empty());
    EXPECT_FLOAT_EQ(starts.back(), nextStart) << "the next segment is laid in the same frame";
    EXPECT_EQ(starts.front() == -10.0f, GetParam().firstStays);
}

// The first segment starts at -10, so a skater at 90 is exactly 100 ahead and it stays, while
// 90.01 makes it 100.01 and it goes.
INSTANTIATE_TEST_SUITE_P(Distances, StreetRemoval, testing::Values(Behind{90.0f, true}, Behind{90.01f, false}));

TEST(StreetSpawner, ASkaterPlacedFarAheadIsCaughtUpWithOneSegmentAFrame) {
    RunScene run(run_test::RunOptions::steeredByTest());
    run.silence<ObjectSpawner>();
    run.game().reset();
    run.step();
    run.moveSkater(1000.0f, 0.0f, 50.0f);
    // At one segment a frame, twelve must cover the 1010 units from -10 to past 1000, about 84
    // each on average.
    for (int i = 0; i < 12; ++i) run.step();
    const auto starts = segmentStarts(run);
    ASSERT_FALSE(starts.empty());
    EXPECT_GT(starts.back(), 1000.0f) << "the chain reached the skater";
    EXPECT_GE(starts.front(), 900.0f - 100.0f) << "and what lies far behind went";
}
