// A held picture (a hit-stop): for a while every picture shows the world as it stood at the end of
// the step that asked, while the steps go on moving it; drawing changes nothing the steps see.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object.h"
#include "support/engine_world.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Notes where the watched object appears each time the world is drawn.
struct Picture : engine::System {
    engine::Handle<engine::Object> watched;
    std::vector<float> xs;
    void render() override { xs.push_back(watched ? watched->position().x : NAN); }
};

// Moves its object 0.1 along x every step, and asks for a hold in the step given.
struct Mover : engine::System {
    engine::World* world = nullptr;
    engine::Handle<engine::Object> object;
    int steps = 0;
    int holdAt = -1;
    float holdFor = 0.0f;
    void physicsStep(float) override {
        ++steps;
        if (engine::Object* o = object.get()) o->setLocalPosition(o->localPosition() + engine::Vec3(0.1f, 0.0f, 0.0f));
        if (steps == holdAt) world->holdPicture(holdFor);
    }
};

struct Scene {
    testing_support::EngineWorld w;
    Picture* picture;
    Mover* mover;
    engine::Object* moving;
    explicit Scene(int holdAt, float holdFor) {
        auto m = std::make_unique<Mover>();
        auto p = std::make_unique<Picture>();
        mover = m.get();
        picture = p.get();
        w->addSystem(std::move(m));
        w->addSystem(std::move(p));
        moving = w->createObject("Moving");
        mover->world = &w.world();
        mover->object = moving;
        mover->holdAt = holdAt;
        mover->holdFor = holdFor;
        picture->watched = moving;
    }
    // Steps and draws once per step, as a window keeping up with its steps does.
    void play(int steps) {
        for (int i = 0; i < steps; ++i) {
            w->step(kStep);
            w->draw();
        }
    }
};

}  // namespace

TEST(HoldPicture, PicturesShowTheAskingStepForTheHoldWhileTheStepsGoOn) {
    Scene s(/*holdAt*/ 3, /*holdFor*/ 0.05f);  // three steps of 1/60 s
    s.play(8);
    const std::vector<float>& x = s.picture->xs;
    ASSERT_EQ(x.size(), 8u);
    EXPECT_NEAR(x[1], 0.2f, 1e-5f);
    for (int i = 2; i <= 4; ++i) EXPECT_NEAR(x[i], 0.3f, 1e-5f) << "picture " << i << " is held at the third step";
    EXPECT_NEAR(x[5], 0.6f, 1e-5f) << "after the hold the picture shows the live world, which went on";
    EXPECT_NEAR(x[7], 0.8f, 1e-5f);
    EXPECT_NEAR(s.moving->position().x, 0.8f, 1e-5f) << "drawing put every object back";
    EXPECT_FALSE(s.w->pictureHeld());
}

TEST(HoldPicture, AHoldAskedDuringOneKeepsItsPictureAndLastsToTheLaterEnd) {
    Scene s(2, 0.05f);
    s.play(3);  // held from the second step
    s.w->holdPicture(0.1f);
    s.play(6);
    const std::vector<float>& x = s.picture->xs;
    for (std::size_t i = 1; i < 8; ++i) EXPECT_NEAR(x[i], 0.2f, 1e-5f) << "picture " << i;
    EXPECT_NEAR(x[8], 0.9f, 1e-5f) << "the second hold ended 0.1 s after the third step";
}

TEST(HoldPicture, NothingOrANegativeOrNotANumberHoldsNothing) {
    for (float seconds : {0.0f, -1.0f, NAN}) {
        Scene s(2, seconds);
        s.play(4);
        EXPECT_NEAR(s.picture->xs[2], 0.3f, 1e-5f) << seconds;
        EXPECT_FALSE(s.w->pictureHeld());
    }
}
