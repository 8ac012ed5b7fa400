// The HUD's answer to pickups with the real HUD live: the coin figure bumps and a "+N" rises when a
// coin counts more than one; the magnet's bar shows the time left beside its icon.
#include <gtest/gtest.h>

#include "engine/mesh.h"
#include "engine/text.h"
#include "game/core/run_fixture.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

// Authored data only: a run controller's field set as the scene data would set it.
class NoRefs : public engine::RefResolver {
public:
    engine::Object* resolveObject(const std::string&) override { return nullptr; }
    void checkTemplate(const std::string&) override {}
};

void setField(Game& game, const char* name, const engine::Json& value) {
    NoRefs refs;
    game.type().findField(name)->read(game, value, refs);
}

// Lays a coin just ahead of the skater, which rides into it.
void takeACoin(RunScene& run) {
    const float z = run.game().getSkater()->position().z;
    run.world.instantiate({"Coin"}, engine::Vec3(0.0f, 1.0f, z + 2.5f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    const int before = run.game().getCoinsCount();
    for (int i = 0; i < 30 && run.game().getCoinsCount() == before; ++i) run.step();
    ASSERT_GT(run.game().getCoinsCount(), before) << "the coin was not taken";
}

struct GainCase {
    int multiplier;
    const char* shown;  // the "+N", or nullptr when none shows
};

class CoinGain : public testing::TestWithParam<GainCase> {};

}  // namespace

TEST_P(CoinGain, TheFigureBumpsAndAPlusShowsOnlyAboveTimesOne) {
    RunScene run(RunOptions::playing());
    setField(run.game(), "_multiplier", GetParam().multiplier);
    engine::Object& figure = run.hudPart("Labels/CoinsText");
    engine::Object& gain = run.hudPart("Labels/CoinsGain");
    const engine::Vec3 rest = figure.localScale();
    EXPECT_FALSE(gain.activeSelf());
    takeACoin(run);
    run.step();
    EXPECT_GT(figure.localScale().x, rest.x * 1.1f) << "the figure bumps";
    EXPECT_EQ(gain.activeSelf(), GetParam().shown != nullptr);
    if (GetParam().shown) {
        EXPECT_EQ(gain.getComponent<engine::TextLabel>()->text(), GetParam().shown);
    }
    const float startY = gain.localPosition().y;
    run.steps(20);
    EXPECT_EQ(figure.localScale(), rest) << "and settles back";
    if (GetParam().shown) {
        EXPECT_GT(gain.localPosition().y, startY) << "the plus rises";
    }
    run.steps(30);
    EXPECT_FALSE(gain.activeSelf()) << "and goes";
}

INSTANTIATE_TEST_SUITE_P(Multipliers, CoinGain,
                         testing::Values(GainCase{1, nullptr}, GainCase{2, "+2"}, GainCase{5, "+5"}));

// Full at a pickup, emptying with the time left, full again at the next pickup, gone at the end.
TEST(MagnetTimer, TheBarBesideTheIconShowsTheTimeLeftOfTheLatestPickup) {
    RunScene run(RunOptions::playing());
    // A ride of some seconds without anything to crash into: the end of a run would hide the HUD.
    run.world.find("ObjectSpawner")->setActive(false);
    if (engine::Object* obstacles = run.world.find("Obstacles")) run.world.destroy(obstacles);
    engine::Object& bar = run.hudPart("IndicadorIman/Timer");
    auto* fill = run.hudPart("IndicadorIman/Timer/Fill").getComponent<engine::MeshRenderer>();
    run.step();
    EXPECT_FALSE(bar.activeSelf());
    setField(run.game(), "_imanTimer", 8.0f);
    run.step();
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_NEAR(fill->material().getFloat("_Width"), 1.0f, 0.01f);
    run.stepSeconds(4.0f);
    EXPECT_NEAR(fill->material().getFloat("_Width"), 0.5f, 0.02f);
    run.game().setPowerUp("Iman");  // a second magnet stacks onto what is left
    run.step();
    EXPECT_NEAR(fill->material().getFloat("_Width"), 1.0f, 0.01f);
    run.stepSeconds(10.0f);  // two seconds left: the icon blinks, the bar stays
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_NEAR(fill->material().getFloat("_Width"), 2.0f / 12.0f, 0.02f);
    run.stepSeconds(3.0f);
    EXPECT_FALSE(bar.activeSelf());
}
