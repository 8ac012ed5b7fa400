// Pictures between steps: a picture drawn part of the way between two steps shows every object part
// of the way from where it was to where it is, and drawing leaves the world exactly as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/object.h"
#include "support/engine_world.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Notes, when the world is drawn, where the watched objects appear.
struct Camera : engine::System {
    std::vector<engine::Handle<engine::Object>> watched;
    std::vector<std::vector<engine::Vec3>> pictures;
    std::vector<std::vector<engine::Quat>> turns;
    void render() override {
        pictures.emplace_back();
        turns.emplace_back();
        for (const auto& h : watched) {
            pictures.back().push_back(h ? h->position() : engine::Vec3(NAN));
            turns.back().push_back(h ? h->rotation() : engine::Quat());
        }
    }
};

// Moves its object 6 units along x each step (0.1 a step) and turns it 6 degrees.
struct Mover : engine::System {
    engine::Handle<engine::Object> object;
    void physicsStep(float) override {
        if (engine::Object* o = object.get()) {
            o->setLocalPosition(o->localPosition() + engine::Vec3(0.1f, 0.0f, 0.0f));
            o->setLocalRotation(o->localRotation() * engine::quatFromEulerDegrees({0.0f, 6.0f, 0.0f}));
        }
    }
};

struct Scene {
    testing_support::EngineWorld w;
    Camera* camera;
    Mover* mover;
    engine::Object* moving;
    engine::Object* child;
    engine::Object* still;
    Scene() {
        auto c = std::make_unique<Camera>();
        auto m = std::make_unique<Mover>();
        camera = c.get();
        mover = m.get();
        w->addSystem(std::move(m));
        w->addSystem(std::move(c));
        moving = w->createObject("Moving");
        child = w->createObject("Child", moving);
        child->setLocalPosition({0.0f, 1.0f, 0.0f});
        still = w->createObject("Still");
        still->setLocalPosition({5.0f, 0.0f, 0.0f});
        mover->object = moving;
        camera->watched = {moving, child, still};
    }
};

bool sameBits(const engine::Vec3& a, const engine::Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(DrawBlend, APictureBetweenStepsShowsObjectsPartOfTheWayAndChildrenWithThem) {
    Scene s;
    s.w->draw(0.5f);  // the first blended picture starts keeping the history: it shows the world as it is
    s.w->step(kStep);
    s.w->step(kStep);  // from x 0.1 to 0.2, turned from 6 to 12 degrees
    s.w->draw(0.25f);
    const auto& p = s.camera->pictures.back();
    EXPECT_NEAR(p[0].x, 0.125f, 1e-5f);
    EXPECT_NEAR(p[1].x, 0.125f, 1e-5f) << "a child goes with its parent";
    EXPECT_NEAR(p[1].y, 1.0f, 1e-5f);
    EXPECT_EQ(p[2], engine::Vec3(5.0f, 0.0f, 0.0f)) << "what did not move stays";
    EXPECT_NEAR(engine::eulerDegreesFromQuat(s.camera->turns.back()[0]).y, 7.5f, 1e-3f);
    s.w->draw(1.0f);
    EXPECT_NEAR(s.camera->pictures.back()[0].x, 0.2f, 1e-6f) << "a whole blend is the last step itself";
}

TEST(DrawBlend, DrawingPutsEveryTransformBackBitForBit) {
    Scene s;
    s.w->draw(0.5f);
    for (int i = 0; i < 3; ++i) s.w->step(kStep);
    const engine::Vec3 position = s.moving->localPosition();
    const engine::Quat rotation = s.moving->localRotation();
    for (float blend : {0.0f, 0.3f, 0.999f}) s.w->draw(blend);
    EXPECT_TRUE(sameBits(s.moving->localPosition(), position));
    EXPECT_EQ(std::memcmp(&rotation, &s.moving->localRotation(), sizeof rotation), 0);
}

TEST(DrawBlend, AnObjectMadeInTheLastStepIsDrawnWhereItIs) {
    Scene s;
    s.w->draw(0.5f);
    s.w->step(kStep);
    engine::Object* born = s.w->createObject("Born");
    born->setLocalPosition({-3.0f, 0.0f, 0.0f});
    s.camera->watched.push_back(born);
    s.w->step(kStep);
    s.w->destroy(s.still);
    s.w->step(kStep);  // one gone since the history was kept, and the one made before it stays matched
    s.w->draw(0.0f);
    const auto& p = s.camera->pictures.back();
    EXPECT_NEAR(p[0].x, 0.2f, 1e-5f) << "the step before the last";
    EXPECT_EQ(p[3], engine::Vec3(-3.0f, 0.0f, 0.0f));
}
