// The gameplay hash sees every bit of where the objects off the screens are and how they are turned,
// and nothing of the screens themselves; the state hash sees every object's place.
#include "app/state_hash.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/engine_world.h"

using testing_support::EngineWorld;

namespace {

constexpr int kUi = 5;  // the test build's "UI" layer

struct Scene {
    EngineWorld w;
    engine::Object* coin;
    engine::Object* button;
    engine::Object* label;  // a child of the button, on the default layer as a screen's parts may be
    Scene() {
        coin = w->createObject("Coin");
        coin->setPosition({2.0f, 1.0f, 40.0f});
        button = w->createObject("btn_play");
        button->setLayer(kUi);
        label = w->createObject("Label");
        label->setParent(button);
    }
    std::uint64_t gameplay() { return engine::gameplayHash(w.world(), engine::uiLayerOf(w.world())); }
    std::uint64_t state() { return engine::stateHash(w.world()); }
};

TEST(StateHash, TheGameplayHashLeavesTheScreensOut) {
    Scene s;
    EXPECT_EQ(engine::uiLayerOf(s.w.world()), kUi);
    const std::uint64_t gameplay = s.gameplay(), state = s.state();
    s.button->setPosition({0.0f, -300.0f, 0.0f});
    EXPECT_EQ(s.gameplay(), gameplay) << "a button moved";
    EXPECT_NE(s.state(), state);
}

TEST(StateHash, TheGameplayHashSeesTheLastBitOfAPlaceATurnAndTheActiveFlag) {
    Scene s;
    const std::uint64_t before = s.gameplay();
    const engine::Vec3 p = s.coin->position();
    s.coin->setPosition({std::nextafter(p.x, 3.0f), p.y, p.z});
    const std::uint64_t moved = s.gameplay();
    EXPECT_NE(moved, before) << "a coin one bit to the side";
    s.coin->setRotation(engine::angleAxis(0.001f, {0.0f, 1.0f, 0.0f}));
    const std::uint64_t turned = s.gameplay();
    EXPECT_NE(turned, moved);
    s.coin->setActive(false);
    EXPECT_NE(s.gameplay(), turned);
}

}  // namespace
