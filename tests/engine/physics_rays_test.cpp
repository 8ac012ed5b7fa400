/*
 * Checks what rays report: which collider is nearest, in which order all hits come, and how layer
 * masks, trigger handling and distance limit them. Most tests share a fixture with a small trigger
 * and three boxes along +z, so each expected answer follows from the boxes' near faces. No frames
 * are stepped here, so the rays must find objects as they were last placed. The last test uses the
 * Cart template to see how a hit names both the child collider and the object that carries the
 * body.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "physics_fixture.h"

using namespace physics_test;
using engine::LayerMask;
using engine::Ray;
using engine::Vec3;

namespace {

// Three boxes in a row along +z on three layers, and a trigger in front of them.
class Rays : public ::testing::Test {
protected:
    // A ray from the origin enters at z = 0.9 for Button, 1.5 for Near, 3.5 for Middle and 5.5 for
    // Far: each centre less half the size. The tests' distances are chosen around these numbers.
    Rays() : s("rays") {
        s.box("Near", Vec3(0, 0, 2), Vec3(1), kObstacle);
        s.box("Middle", Vec3(0, 0, 4), Vec3(1), kCar);
        s.box("Far", Vec3(0, 0, 6), Vec3(1), kDefault);
        s.box("Button", Vec3(0, 0, 1), Vec3(0.2f), kCoin, true);
    }
    std::vector<std::string> names(const std::vector<engine::RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.object->name());
        return out;
    }
    Scene s;
    const Ray forward{Vec3(0, 0, 0), Vec3(0, 0, 1)};
};

TEST_F(Rays, LayerMasksChooseWhatIsHit) {
    struct Case {
        LayerMask mask;
        const char* nearest;  // nullptr: nothing
    };
    // Button is the nearest of all, so it wins when every layer is allowed. Taking layers away
    // uncovers the boxes behind it one after another, until an empty mask leaves nothing.
    const Case cases[] = {
        {LayerMask::all(), "Button"},       {LayerMask::of({kObstacle, kCar, kDefault}), "Near"},
        {LayerMask::of({kCar}), "Middle"},  {LayerMask::of({kCar, kDefault}), "Middle"},
        {LayerMask::of({kDefault}), "Far"}, {LayerMask::of({kGhost}), nullptr},
        {LayerMask::none(), nullptr},
    };
    for (const Case& c : cases) {
        const auto hit = s.physics().raycast(forward, 100.0f, c.mask);
        // A missing name means that the ray must come back empty, so there is no hit to look into.
        if (!c.nearest) {
            EXPECT_FALSE(hit.has_value()) << c.mask.bits;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.mask.bits;
        EXPECT_EQ(hit->object->name(), c.nearest);
    }
}

TEST_F(Rays, NearestHitHasPointNormalAndDistance) {
    // The mask leaves out Button, so the ray meets Near, whose front face lies at 2 - 0.5 = 1.5.
    // The normal points back towards the ray's origin.
    const auto hit = s.physics().raycast(forward, 100.0f, LayerMask::of({kObstacle}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit->body, hit->object);  // no rigid body: the collider's own object
}

TEST_F(Rays, AllHitsComeNearestFirst) {
    EXPECT_EQ(names(s.physics().raycastAll(forward, 100.0f)),
              (std::vector<std::string>{"Button", "Near", "Middle", "Far"}));
    // From the far end the order turns round, so it follows the distance along the ray and not the
    // order in which the boxes were made.
    EXPECT_EQ(names(s.physics().raycastAll(Ray{Vec3(0, 0, 10), Vec3(0, 0, -1)}, 100.0f)),
              (std::vector<std::string>{"Far", "Middle", "Near", "Button"}));
    // A length of 4 still reaches Middle's face at 3.5 but not Far's at 5.5.
    EXPECT_EQ(names(s.physics().raycastAll(forward, 4.0f)), (std::vector<std::string>{"Button", "Near", "Middle"}));
    EXPECT_EQ(names(s.physics().raycastAll(forward, 100.0f, LayerMask::all(), engine::TriggerHits::Ignore)),
              (std::vector<std::string>{"Near", "Middle", "Far"}));
}

TEST_F(Rays, DegenerateRaysHitNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(s.physics().raycastAll(Ray{Vec3(0), Vec3(0)}, 100.0f).empty());
    EXPECT_TRUE(s.physics().raycastAll(forward, 0.0f).empty());
    EXPECT_TRUE(s.physics().raycastAll(forward, -5.0f).empty());
    // Opened after the zero direction and the lengths of zero and less, so the line looked for
    // must come from the values that are not finite.
    engine::LogCapture log;
    EXPECT_TRUE(s.physics().raycastAll(forward, nan).empty());
    EXPECT_TRUE(s.physics().raycastAll(Ray{Vec3(nan, 0, 0), Vec3(0, 0, 1)}, 10.0f).empty());
    EXPECT_TRUE(s.physics().raycastAll(Ray{Vec3(0), Vec3(0, 0, inf)}, 10.0f).empty());
    EXPECT_TRUE(log.contains("refused a ray"));
    // An infinite length is allowed, unlike NaN or an infinite direction, and finds all four
    // objects.
    EXPECT_EQ(s.physics().raycastAll(forward, inf).size(), 4u);
}

// The yes-or-no query and the full list must agree for the same arguments. The cases cover both
// answers: a ray of 0.5 stops short of Button at 0.9, and one raised to y = 5 passes over
// everything.
TEST_F(Rays, HitsAnythingAnswersAsTheListOfAllHitsWould) {
    struct Case {
        Ray ray;
        float distance;
        LayerMask mask;
        engine::TriggerHits triggers;
    };
    const Case cases[] = {
        {forward, 100.0f, LayerMask::all(), engine::TriggerHits::Hit},
        {forward, 0.5f, LayerMask::all(), engine::TriggerHits::Hit},
        {forward, 0.5f, LayerMask::all(), engine::TriggerHits::Ignore},
        {forward, 100.0f, LayerMask::of({kGhost}), engine::TriggerHits::Hit},
        {forward, 100.0f, LayerMask::of({kDefault}), engine::TriggerHits::Hit},
        {Ray{Vec3(0, 5, 0), Vec3(0, 0, 1)}, 100.0f, LayerMask::all(), engine::TriggerHits::Hit},
        {Ray{Vec3(0), Vec3(0)}, 100.0f, LayerMask::all(), engine::TriggerHits::Hit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.physics().raycastHitsAnything(c.ray, c.distance, c.mask, c.triggers),
                  !s.physics().raycastAll(c.ray, c.distance, c.mask, c.triggers).empty())
            << c.mask.bits << " " << c.distance;
}

TEST_F(Rays, RaysSeeObjectsWhereGameCodeJustPutThem) {
    engine::Object* far = s.world.find("Far");
    far->setPosition(Vec3(0, 0, -6));  // moved behind the ray's origin, no frame stepped
    EXPECT_EQ(names(s.physics().raycastAll(forward, 100.0f)), (std::vector<std::string>{"Button", "Near", "Middle"}));
    // Its near face is at 0.5 - 0.05 = 0.45, in front of Button, so it must be the nearest
    // although no step has run since it was made.
    s.box("Fresh", Vec3(0, 0, 0.5f), Vec3(0.1f), kDefault);  // made this frame
    EXPECT_EQ(s.physics().raycast(forward, 100.0f)->object->name(), "Fresh");
    // Middle is the only object on the Car layer, so hiding it must leave this mask with nothing.
    s.world.find("Middle")->setActive(false);
    EXPECT_EQ(names(s.physics().raycastAll(forward, 100.0f, LayerMask::of({kCar}))), std::vector<std::string>{});
}

TEST(Physics, RaysNameTheChildColliderAndItsBody) {
    Scene s("ray-compound");
    engine::Object* cart = s.world.instantiate(engine::TemplateRef{"Cart"}, Vec3(0, 0, 10), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(cart, nullptr);
    const auto all = s.physics().raycastAll(Ray{Vec3(0, 0, 0), Vec3(0, 0, 1)}, 100.0f);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].object->name(), "Sensor");  // the trigger reaches farthest back: 1.5 from the centre
    EXPECT_EQ(all[0].body->name(), "Cart(Clone)");
    // The cart stands at z = 10 and the sensor reaches 1.5 towards the ray, hence 8.5.
    EXPECT_NEAR(all[0].distance, 8.5f, 1e-3f);
    const auto solid =
        s.physics().raycast(Ray{Vec3(0, 0, 0), Vec3(0, 0, 1)}, 100.0f, LayerMask::all(), engine::TriggerHits::Ignore);
    ASSERT_TRUE(solid.has_value());
    EXPECT_EQ(solid->object->name(), "Chassis");
    EXPECT_EQ(solid->body, cart);
    // With triggers ignored the chassis comes first: it is 2 long, so its rear face is at 10 - 1 =
    // 9.
    EXPECT_NEAR(solid->distance, 9.0f, 1e-3f);
    // From the front the nose ends at z = 12 and the sensor already at 11.5, so the solid sphere
    // is met first even with triggers included.
    const auto nose = s.physics().raycast(Ray{Vec3(0, 0, 20), Vec3(0, 0, -1)}, 100.0f);
    ASSERT_TRUE(nose.has_value());
    EXPECT_EQ(nose->object->name(), "Nose");
    const auto side =
        s.physics().raycast(Ray{Vec3(5, 0, 10), Vec3(-1, 0, 0)}, 100.0f, LayerMask::all(), engine::TriggerHits::Ignore);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->object->name(), "Chassis");
    // The chassis is 1 wide, so the ray from x = 5 meets its side at x = 0.5.
    EXPECT_NEAR(side->distance, 4.5f, 1e-3f);
}

}  // namespace
