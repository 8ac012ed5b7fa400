/*
 * Checks which pairs of objects report contacts, how often, and to whom. Movers are carried
 * through standing boxes frame by frame, and the ContactRecorder that Scene::box() puts on an
 * object collects what it is told, so the tests compare counts and names afterwards. A contact is
 * reported when it begins: staying in touch adds nothing, while leaving and coming back adds one
 * more. Other tests change layers, hide or destroy objects, or stop time in the middle of a scene
 * and expect contacts to follow from that frame on.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "physics_fixture.h"

using namespace physics_test;
using engine::Vec3;
using Body = Scene::Body;

namespace {

// A mover slides along x through a box standing at the origin, from x = -3 to x = +3 and back.
struct MeetCase {
    const char* name;
    Body moverBody;
    bool moverTrigger;
    Body standBody;
    bool standTrigger;
    int moverLayer;
    int standLayer;
    // Zero means the pair must never meet, and then neither side may record anything.
    int expectedPerPass;  // contacts the stander receives per pass
    // Has no effect when no contacts are expected, since there are no entries to compare it with.
    bool expectTrigger;
};

class Meeting : public ::testing::TestWithParam<MeetCase> {};

// Takes one second whatever the distance: from -3 to 3 the speed is 6, or 0.1 in each frame. That
// is small against the boxes, so a mover cannot jump over the stander between two frames.
void moveThrough(Scene& s, engine::Object* mover, Body body, float from, float to) {
    const int frames = 60;
    const float speed = (to - from) / (frames / 60.0f);
    for (int i = 0; i < frames; ++i) {
        // A dynamic body is driven by its velocity and starts from wherever it is, without using
        // `from` as a position. Its passes must therefore follow on from each other. The other
        // bodies are placed directly, from -2.9 after the first frame to exactly 3 after the last.
        if (body == Body::Dynamic)
            mover->getComponent<engine::Rigidbody>()->setVelocity(Vec3(speed, 0, 0));
        else
            mover->setPosition(Vec3(from + speed * (i + 1) / 60.0f, 0, 0));
        s.step();
    }
}

// Boxes of size 1 and 0.5 overlap while their centres are less than 0.75 apart, which is about
// fifteen frames of each pass. Only the first of these may be reported, and both sides must hear
// of it.
TEST_P(Meeting, ContactsBeginOncePerPass) {
    const MeetCase& c = GetParam();
    Scene s(std::string("meet-") + c.name);
    engine::Object* stand = s.box("Stand", Vec3(0), Vec3(1), c.standLayer, c.standTrigger, c.standBody);
    engine::Object* mover = s.box("Mover", Vec3(-3, 0, 0), Vec3(0.5f), c.moverLayer, c.moverTrigger, c.moverBody);

    moveThrough(s, mover, c.moverBody, -3.0f, 3.0f);
    EXPECT_EQ(recorder(stand).entries.size(), std::size_t(c.expectedPerPass));
    EXPECT_EQ(recorder(mover).entries.size(), std::size_t(c.expectedPerPass));
    // The mover has left the stander completely by now, so the way back is a new contact and
    // doubles the count.
    moveThrough(s, mover, c.moverBody, 3.0f, -3.0f);
    ASSERT_EQ(recorder(stand).entries.size(), std::size_t(2 * c.expectedPerPass));
    for (const auto& e : recorder(stand).entries) {
        EXPECT_EQ(e.other, "Mover");
        EXPECT_EQ(e.trigger, c.expectTrigger);
    }
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. It also goes into the name of the scene's folder.
INSTANTIATE_TEST_SUITE_P(
    Physics, Meeting,
    ::testing::Values(
        // A rigid body on one side is enough for a trigger; a solid contact needs a dynamic body.
        MeetCase{"KinematicTriggerMeetsStaticTrigger", Body::Kinematic, true, Body::None, true, kDefault, kDefault, 1,
                 true},
        MeetCase{"KinematicTriggerMeetsStaticSolid", Body::Kinematic, true, Body::None, false, kDefault, kDefault, 1,
                 true},
        MeetCase{"MovedStaticTriggerMeetsKinematicSolid", Body::None, true, Body::Kinematic, false, kDefault, kDefault,
                 1, true},
        MeetCase{"DynamicSolidMeetsStaticTrigger", Body::Dynamic, false, Body::None, true, kDefault, kDefault, 1, true},
        MeetCase{"StaticTriggerNeverMeetsStatic", Body::None, true, Body::None, false, kDefault, kDefault, 0, true},
        MeetCase{"KinematicSolidNeverMeetsStaticSolid", Body::Kinematic, false, Body::None, false, kDefault, kDefault,
                 0, false},
        // The layer matrix of build.json: Coin–Coin and Ghost–Obstacle never meet.
        MeetCase{"IgnoredLayerPair", Body::Kinematic, true, Body::None, true, kCoin, kCoin, 0, true},
        MeetCase{"IgnoredLayerPairEitherWay", Body::Kinematic, true, Body::None, true, kObstacle, kGhost, 0, true},
        MeetCase{"OtherLayersMeet", Body::Kinematic, true, Body::None, true, kCoin, kObstacle, 1, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Physics, LayerMatrixAndLayersChangedAtRunTime) {
    Scene s("relayer");
    engine::Object* stand = s.box("Stand", Vec3(0), Vec3(1), kDefault, true);
    engine::Object* mover = s.box("Mover", Vec3(-3, 0, 0), Vec3(0.5f), kCar, true, Body::Kinematic);
    // Set in one order and asked in the other on the next line: a pair of layers has a single
    // answer, whichever comes first.
    s.physics().setLayersCollide(kDefault, kCar, false);
    EXPECT_FALSE(s.physics().layersCollide(kCar, kDefault));
    moveThrough(s, mover, Body::Kinematic, -3.0f, 3.0f);
    EXPECT_EQ(recorder(stand).triggers(), 0);
    // Only the Default and Car pair is switched off, so the same mover on another layer is noticed
    // in its next pass.
    mover->setLayer(kObstacle);
    moveThrough(s, mover, Body::Kinematic, 3.0f, -3.0f);
    EXPECT_EQ(recorder(stand).triggers(), 1);
    // With the pair allowed again and the mover back on Car, the third pass counts as well. The
    // running total goes 0, 1, 2.
    s.physics().setLayersCollide(kDefault, kCar, true);
    mover->setLayer(kCar);
    moveThrough(s, mover, Body::Kinematic, -3.0f, 3.0f);
    EXPECT_EQ(recorder(stand).triggers(), 2);
}

TEST(Physics, DynamicBodyCollidesOnceWhileResting) {
    Scene s("resting");
    engine::Object* floor = s.box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    engine::Object* crate = s.box("Crate", Vec3(0, 2, 0), Vec3(1), kDefault, false, Body::Falling);
    // Three seconds are enough to fall and settle. The floor's top is at y = 0, so a crate of size
    // 1 rests with its centre at 0.5.
    s.step(180);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
    EXPECT_EQ(recorder(floor).collisions(), 1);
    EXPECT_EQ(recorder(crate).collisions(), 1);
    EXPECT_EQ(recorder(crate).triggers(), 0);
}

// The body sits on the parent and the colliders on its children. A contact goes to the object of
// the collider that touched and also to the object that holds the body.
TEST(Physics, ContactReachesTheColliderAndItsBody) {
    Scene s("body-receives");
    engine::Object* coin = s.box("Coin", Vec3(0, 0, 2), Vec3(0.5f), kDefault, true);
    engine::Object* skater = s.world.createObject("Skater");
    skater->addComponent<engine::Rigidbody>()->setUseGravity(false);
    skater->addComponent<ContactRecorder>();
    engine::Object* volume = s.world.createObject("Volume", skater);
    volume->addComponent<engine::BoxCollider>()->setTrigger(true);
    volume->addComponent<ContactRecorder>();
    engine::Object* board = s.world.createObject("Board", skater);
    board->addComponent<engine::BoxCollider>()->setSize(Vec3(0.4f, 0.1f, 1.0f));
    skater->getComponent<engine::Rigidbody>()->setVelocity(Vec3(0, 0, 5));
    // Forty frames at speed 5 cover about 3.3, which takes both child colliders through the coin
    // at z = 2.
    s.step(40);

    // The board's and the trigger volume's own contacts with the coin, each once; never with each other.
    ASSERT_EQ(recorder(coin).triggers(), 2);
    EXPECT_EQ(recorder(coin).entries[0].otherBody, "Skater");
    EXPECT_EQ(recorder(volume).triggers(), 1);
    EXPECT_EQ(recorder(volume).entries[0].other, "Coin");
    // The skater has no collider of its own, so these two are the contacts of its volume and its
    // board.
    EXPECT_EQ(recorder(skater).triggers(), 2);
    EXPECT_EQ(recorder(skater).collisions(), 0);
}

TEST(Physics, InactiveAndDestroyedObjectsTakeNoPart) {
    Scene s("leaving");
    engine::Object* hidden = s.box("Hidden", Vec3(0), Vec3(1), kDefault, true);
    engine::Object* doomed = s.box("Doomed", Vec3(0, 0, 3), Vec3(1), kDefault, true);
    engine::Object* mover = s.box("Mover", Vec3(0, 0, -3), Vec3(0.5f), kDefault, true, Body::Kinematic);
    hidden->setActive(false);
    // The delay of ten seconds lies far beyond this one-second run, so the later call without a
    // delay is what makes the box leave in time.
    s.world.destroy(doomed, 10.0f);
    for (int i = 0; i < 60; ++i) {
        mover->setPosition(Vec3(0, 0, -3 + 6.0f * (i + 1) / 60.0f));
        if (i == 20) s.world.destroy(doomed);  // leaves at the end of this frame, before the mover arrives
        s.step();
    }
    EXPECT_EQ(recorder(mover).triggers(), 0);

    // Shown again, it takes part again.
    hidden->setActive(true);
    // Placed right on the box that was hidden, so one step is enough for them to meet.
    mover->setPosition(Vec3(0, 0, 0));
    s.step();
    EXPECT_EQ(recorder(mover).triggers(), 1);
}

TEST(Physics, ObjectBeingDestroyedIsSkippedTheSameFrame) {
    Scene s("doomed-now");
    engine::Object* a = s.box("A", Vec3(0), Vec3(1), kObstacle, true);
    engine::Object* mover = s.box("Mover", Vec3(0), Vec3(0.5f), kDefault, true, Body::Kinematic);
    const engine::Ray down{Vec3(0, 5, 0), Vec3(0, -1, 0)};
    // Shows that the ray does hit while the object lives, so the miss below can only come from
    // destroying it. The mask keeps the mover at the same spot out of the answer.
    ASSERT_TRUE(s.physics().raycast(down, 10.0f, engine::LayerMask::of({kObstacle})).has_value());
    s.world.destroy(a);  // still in the scene until the frame ends
    EXPECT_FALSE(s.physics().raycast(down, 10.0f, engine::LayerMask::of({kObstacle})).has_value());
    s.step();
    EXPECT_EQ(recorder(mover).triggers(), 0);
}

TEST(Physics, TimeScaleZeroFreezesBodiesAndContacts) {
    Scene s("frozen");
    engine::Object* crate = s.box("Crate", Vec3(0, 5, 0), Vec3(1), kDefault, false, Body::Falling);
    engine::Object* ghost = s.box("Ghost", Vec3(0, 5, 0), Vec3(1), kDefault, true);
    s.step(10);
    ASSERT_EQ(recorder(ghost).triggers(), 1);
    const Vec3 position = crate->position();
    const Vec3 velocity = crate->getComponent<engine::Rigidbody>()->velocity();
    // The crate must already be moving, or finding its velocity unchanged after the pause would
    // prove nothing.
    ASSERT_LT(velocity.y, 0.0f);

    s.world.setTimeScale(0.0f);
    engine::Object* late = s.box("Late", position, Vec3(1), kDefault, true);  // no contact while paused
    s.step(30);
    EXPECT_EQ(crate->position(), position);
    EXPECT_EQ(crate->getComponent<engine::Rigidbody>()->velocity(), velocity);
    EXPECT_EQ(recorder(late).triggers(), 0);

    s.world.setTimeScale(1.0f);
    s.step();
    EXPECT_LT(crate->position().y, 5.0f);
}

}  // namespace
