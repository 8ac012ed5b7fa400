/*
 * Checks that a camera's rays, screen points and matrices describe the same picture. The fixture
 * fixes the screen and lens to round numbers, so expected rays can be worked out by hand; other
 * tests send a pixel out as a ray and project a point on it back. Later tests change the rect,
 * aspect, widening, lens shift, zoom or shake and check which of the pose, rays and drawn view
 * follow. Refused values must leave the old setting in place, and several tests also count the log
 * lines.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// The screen is 1000 x 500 pixels, so a camera without its own rect or aspect has an aspect of 2.
// Most expected numbers below rest on that.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() : world(engine::WorldConfig{TARMIRO_ASSETS_DIR, data.path(), 1}) {
        world.input().setScreenSize({1000.0f, 500.0f});
    }

    // The lens gives easy figures: half of 90 degrees has a tangent of 1, so the perspective view
    // reaches 1 up and 2 sideways per unit ahead. The orthographic view reaches 5 up and 10
    // sideways at any depth. Rays start on the near plane, 0.5 ahead.
    Camera* makeCamera(const char* name, bool orthographic) {
        engine::Object* o = world.createObject(name);
        Camera* c = o->addComponent<Camera>();
        c->setOrthographic(orthographic);
        c->setFieldOfView(90.0f);
        c->setOrthographicSize(5.0f);
        c->setClipPlanes(0.5f, 100.0f);
        return c;
    }

    testing_support::TempDir data;  // made before the world that keeps its files there
    engine::World world;
};

void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct RayCase {
    Vec2 pixel;
    Vec3 origin;
    Vec3 direction;  // not normalised here
};

TEST_F(CameraTest, PerspectiveRaysFanOutThroughTheScreenWithTheAspect) {
    Camera* c = makeCamera("Main Camera", false);
    // 90 degrees high on a 2:1 screen: the corners lie at x = ±2, y = ±1 one unit ahead.
    const RayCase cases[] = {
        {{500, 250}, {0, 0, 0.5f}, {0, 0, 1}},
        {{0, 0}, {-1, -0.5f, 0.5f}, {-2, -1, 1}},
        {{1000, 500}, {1, 0.5f, 0.5f}, {2, 1, 1}},
        {{1000, 0}, {1, -0.5f, 0.5f}, {2, -1, 1}},
        {{250, 375}, {-0.5f, 0.25f, 0.5f}, {-1, 0.5f, 1}},
    };
    // Pixel (250, 375) lies at -0.5 across and 0.5 up when the screen runs from -1 to 1. Times the
    // aspect of 2 that gives the direction (-1, 0.5, 1), and scaled to the near plane at 0.5 the
    // origin (-0.5, 0.25, 0.5). Pixel y grows upwards.
    for (const RayCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << k.pixel.x << "," << k.pixel.y);
        const engine::Ray ray = c->screenPointToRay(k.pixel);
        expectNear(ray.origin, k.origin);
        // The ray's direction has unit length, so the table's slopes are normalised before
        // comparing.
        expectNear(ray.direction, glm::normalize(k.direction));
    }
}

TEST_F(CameraTest, OrthographicRaysRunParallelFromTheNearPlane) {
    Camera* c = makeCamera("Gui Camera", true);
    c->object().setPosition({3, 4, -10});
    const RayCase cases[] = {
        {{500, 250}, {3, 4, -9.5f}, {0, 0, 1}},
        {{0, 0}, {-7, -1, -9.5f}, {0, 0, 1}},
        {{1000, 500}, {13, 9, -9.5f}, {0, 0, 1}},
        {{750, 125}, {8, 1.5f, -9.5f}, {0, 0, 1}},
    };
    // Pixel (750, 125) lies at 0.5 across and -0.5 up, which is 5 right and 2.5 down of the camera
    // at (3, 4), hence (8, 1.5). The near plane puts z at -10 + 0.5.
    for (const RayCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << k.pixel.x << "," << k.pixel.y);
        const engine::Ray ray = c->screenPointToRay(k.pixel);
        expectNear(ray.origin, k.origin);
        expectNear(ray.direction, k.direction);
    }
}

TEST_F(CameraTest, RaysTurnWithTheCamera) {
    Camera* c = makeCamera("Main Camera", false);
    c->object().setEulerAngles({0, 90, 0});  // looking along +x; the picture's right is -z
    expectNear(c->screenPointToRay({500, 250}).direction, {1, 0, 0});
    // The right edge is 2 to the right per unit ahead, and right is now -z.
    expectNear(c->screenPointToRay({1000, 250}).direction, glm::normalize(Vec3(1, 0, -2)));
}

TEST_F(CameraTest, ViewportRectNarrowsTheAspectAndMovesTheCentre) {
    Camera* c = makeCamera("Main Camera", false);
    // Pixels still count from the whole screen's corner, so the middle of this view is x = 750 and
    // its lower left corner is (500, 0).
    c->setRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half: 500 x 500 pixels
    EXPECT_FLOAT_EQ(c->aspect(), 1.0f);
    expectNear(c->screenPointToRay({750, 250}).direction, {0, 0, 1});
    expectNear(c->screenPointToRay({500, 0}).direction, glm::normalize(Vec3(-1, -1, 1)));
}

TEST_F(CameraTest, AnExplicitAspectReplacesTheScreensUntilReset) {
    Camera* c = makeCamera("Main Camera", true);
    // The half-height of 5 stays and the half-width follows the aspect: 5 * 1 = 5 here, and 5 * 2
    // = 10 once the screen's aspect is back.
    c->setAspect(1.0f);
    expectNear(c->screenPointToRay({0, 0}).origin, {-5, -5, 0.5f});
    c->resetAspect();
    expectNear(c->screenPointToRay({0, 0}).origin, {-10, -5, 0.5f});
}

TEST_F(CameraTest, WorldToScreenPointInvertsTheRay) {
    for (bool orthographic : {false, true}) {
        Camera* c = makeCamera(orthographic ? "Ortho" : "Persp", orthographic);
        c->object().setPosition({1, 2, -3});
        c->object().setEulerAngles({20, -30, 0});
        for (Vec2 pixel : {Vec2(500, 250), Vec2(10, 490), Vec2(900, 40)}) {
            const engine::Ray ray = c->screenPointToRay(pixel);
            // Any distance along the ray must land on the same pixel; 7 units is well inside the
            // clip planes.
            const Vec3 screen = c->worldToScreenPoint(ray.origin + ray.direction * 7.0f);
            EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
            EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
        }
        // z is the distance along the view.
        const Vec3 ahead = c->object().position() + c->object().forward() * 4.0f;
        // The depth counts from the camera's position and not from the near plane, so 4 units
        // ahead reads 4 rather than 3.5.
        EXPECT_NEAR(c->worldToScreenPoint(ahead).z, 4.0f, 1e-4f);
    }
}

TEST_F(CameraTest, ProjectionAgreesWithScreenPoints) {
    Camera* c = makeCamera("Main Camera", false);
    c->object().setPosition({0, 1, 0});
    c->object().setEulerAngles({10, 0, 0});
    const Vec3 point(1.5f, 0.2f, 6.0f);
    // What is drawn goes through these matrices while picking goes through the screen functions,
    // so a difference between the two would put clicks beside the objects seen.
    const glm::vec4 clip = c->projectionMatrix() * c->viewMatrix() * glm::vec4(point, 1.0f);
    const Vec3 screen = c->worldToScreenPoint(point);
    // Dividing by w gives -1 to 1, which is moved to 0 to 1 and then scaled to pixels. The y axis
    // is not flipped, since both count upwards.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1000, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 500, screen.y, 1e-2f);
}

TEST_F(CameraTest, AWideningWidensTheProjectionAndTheRaysAlikeAndKeepsTheFieldOfView) {
    Camera* c = makeCamera("Main Camera", false);
    c->setFieldOfView(60.0f);
    // The widening is added to the set field of view: 60 + 30 = 90.
    c->setFieldOfViewWidening(30.0f);
    EXPECT_FLOAT_EQ(c->fieldOfView(), 60.0f) << "the authored or fitted field of view stays";
    EXPECT_FLOAT_EQ(c->projectedFieldOfView(), 90.0f);
    // 90 degrees high: the top edge's ray climbs one in one.
    const engine::Ray top = c->screenPointToRay({500, 500});
    EXPECT_NEAR(top.direction.y / top.direction.z, 1.0f, 1e-4f);
    const Vec3 point(0.0f, 2.0f, 4.0f);
    const glm::vec4 clip = c->projectionMatrix() * c->viewMatrix() * glm::vec4(point, 1.0f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 500, c->worldToScreenPoint(point).y, 1e-2f);
    // The point is 2 up and 4 ahead, and at 90 degrees the half-height equals the distance, so it
    // sits at 2 / 4 = 0.5.
    EXPECT_NEAR(clip.y / clip.w, 0.5f, 1e-4f);

    // The sum of 560 degrees, and of -440 below, is limited only in the projected value; the
    // widening itself is kept as given, as the -500 read back further down shows.
    c->setFieldOfViewWidening(500.0f);
    EXPECT_LT(c->projectedFieldOfView(), 180.0f) << "never a half-space or more";
    c->setFieldOfViewWidening(-500.0f);
    EXPECT_GT(c->projectedFieldOfView(), 0.0f);
    // Capturing starts after the extreme but accepted values, so the one line counted belongs to
    // the refused one.
    engine::LogCapture log;
    c->setFieldOfViewWidening(std::nanf(""));
    EXPECT_FLOAT_EQ(c->fieldOfViewWidening(), -500.0f) << "a value that is no number is refused";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(CameraTest, ALensShiftMovesThePictureNotThePoseAndRaysFollowIt) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* c = makeCamera(orthographic ? "Ortho" : "Persp", orthographic);
        c->object().setPosition({1, 2, -3});
        c->object().setEulerAngles({20, -30, 0});
        const Vec3 onAxis = c->object().position() + c->object().forward() * 5.0f;
        // The shift counts in half-heights of the screen: 0.5 * 250 = 125 pixels, which takes the
        // axis from y = 250 down to 125.
        c->setLensShift({0.0f, 0.5f});
        // The axis now meets the screen a quarter of its height below the middle.
        const Vec3 seen = c->worldToScreenPoint(onAxis);
        EXPECT_NEAR(seen.x, 500.0f, 1e-2f);
        EXPECT_NEAR(seen.y, 125.0f, 1e-2f);
        const glm::vec4 clip = c->projectionMatrix() * c->viewMatrix() * glm::vec4(onAxis, 1.0f);
        EXPECT_NEAR(clip.y / clip.w, -0.5f, 1e-4f);
        // Rays must undo the shift as well, or a pixel would no longer lead back to itself.
        for (Vec2 pixel : {Vec2(500, 250), Vec2(10, 490), Vec2(900, 40)}) {
            const engine::Ray ray = c->screenPointToRay(pixel);
            const Vec3 back = c->worldToScreenPoint(ray.origin + ray.direction * 7.0f);
            EXPECT_NEAR(back.x, pixel.x, 1e-2f);
            EXPECT_NEAR(back.y, pixel.y, 1e-2f);
        }
    }
    Camera* c = makeCamera("Main Camera", false);
    engine::LogCapture log;
    // One bad component refuses the whole shift, and the camera keeps its default of zero.
    c->setLensShift({std::nanf(""), 0.0f});
    EXPECT_EQ(c->lensShift(), Vec2(0.0f));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(CameraTest, ALensZoomMagnifiesThePictureNotThePoseAndRaysFollowIt) {
    Camera* c = makeCamera("Persp", false);
    c->object().setPosition({1, 2, -3});
    c->object().setEulerAngles({20, -30, 0});
    const engine::Object& o = c->object();
    // A quarter of the half-height above the axis, an eighth of the half-width to its right.
    const float tanHalf = std::tan(glm::radians(c->fieldOfView()) * 0.5f);
    // Built from the camera's own axes, so the rotation drops out. The point appears 0.25 * 250 =
    // 62.5 pixels above the middle and 0.125 * 500 = 62.5 to its right; a zoom of 2 makes both
    // 125.
    const Vec3 point =
        o.position() + (o.forward() + o.up() * (0.25f * tanHalf) + o.right() * (0.125f * tanHalf * c->aspect())) * 6.0f;
    const Vec3 plain = c->worldToScreenPoint(point);
    const float fieldOfView = c->fieldOfView();
    c->setLensZoom(2.0f);
    const Vec3 zoomed = c->worldToScreenPoint(point);
    EXPECT_NEAR(plain.y - 250.0f, 0.25f * 250.0f, 1e-2f);
    EXPECT_NEAR(zoomed.y - 250.0f, 2.0f * (plain.y - 250.0f), 1e-2f) << "twice as far from the middle";
    EXPECT_NEAR(zoomed.x - 500.0f, 2.0f * (plain.x - 500.0f), 1e-2f);
    EXPECT_NEAR(zoomed.z, plain.z, 1e-4f) << "the pose is the same";
    // The zoom must not be folded into the field of view, which reads the same before and after.
    EXPECT_FLOAT_EQ(c->fieldOfView(), fieldOfView);
    const glm::vec4 clip = c->projectionMatrix() * c->viewMatrix() * glm::vec4(point, 1.0f);
    EXPECT_NEAR(clip.y / clip.w, 0.5f, 1e-4f);
    for (Vec2 pixel : {Vec2(500, 250), Vec2(10, 490), Vec2(900, 40)}) {
        const engine::Ray ray = c->screenPointToRay(pixel);
        const Vec3 back = c->worldToScreenPoint(ray.origin + ray.direction * 7.0f);
        EXPECT_NEAR(back.x, pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, pixel.y, 1e-2f);
    }
    engine::LogCapture log;
    // Each of the four values is refused with a line of its own, and the zoom of 2 set earlier
    // survives them all.
    for (float refused : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) c->setLensZoom(refused);
    EXPECT_FLOAT_EQ(c->lensZoom(), 2.0f);
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(CameraTest, CamerasAreListedByDepthAndFoundByObjectName) {
    Camera* gui = makeCamera("Gui Camera", true);
    // The gui camera is made first but drawn at a higher depth, so the expected list shows that
    // depth decides the order and not creation.
    gui->setDepth(1);
    Camera* main = makeCamera("Main Camera", false);
    Camera* off = makeCamera("Spare", false);
    off->setEnabled(false);
    EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{main, gui}));
    EXPECT_EQ(Camera::find(world, "Gui Camera"), gui);
    EXPECT_EQ(Camera::find(world, "Spare"), nullptr);
    // The camera component stays enabled here; an inactive object is enough to hide it from the
    // search.
    gui->object().setActive(false);
    EXPECT_EQ(Camera::find(world, "Gui Camera"), nullptr);
}

TEST_F(CameraTest, RefusesValuesThatGiveNoPicture) {
    Camera* c = makeCamera("Main Camera", false);
    engine::LogCapture log;
    c->setFieldOfView(0.0f);
    // The planes are refused as a pair. Taking the near value of 5 alone would already have
    // changed what nearClip() returns.
    c->setClipPlanes(5.0f, 1.0f);
    c->setAspect(-1.0f);
    EXPECT_FLOAT_EQ(c->fieldOfView(), 90.0f);
    EXPECT_FLOAT_EQ(c->nearClip(), 0.5f);
    // No aspect of its own was accepted, so this is still the screen's 1000 / 500.
    EXPECT_FLOAT_EQ(c->aspect(), 2.0f);
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace

// A shake moves the drawn view along the camera's own axes and rolls it, while the object and the rays
// through the screen stay where the game put them.
TEST_F(CameraTest, AShakeMovesOnlyTheDrawnView) {
    Camera* c = makeCamera("Main Camera", false);
    c->object().setPosition({0, 2, 0});
    c->object().setEulerAngles({0, 90, 0});  // looking along +x: its right is -z
    const engine::Ray before = c->screenPointToRay({500.0f, 250.0f});
    const glm::mat4 plain = c->viewMatrix();
    c->setShake({0.5f, 0.25f, 0.0f}, 0.0f);
    // The last column of the inverted view matrix is the place in the world from which the picture
    // is drawn.
    const Vec3 eye = Vec3(glm::inverse(c->viewMatrix())[3]);
    // 0.5 along the camera's right is -0.5 in z, and 0.25 along its up raises y from 2 to 2.25.
    expectNear(eye, {0.0f, 2.25f, -0.5f});
    expectNear(c->object().position(), {0, 2, 0});
    expectNear(c->screenPointToRay({500.0f, 250.0f}).origin, before.origin);
    c->setShake({0, 0, 0}, 90.0f);
    // The point is 1 unit above the eye at y = 2, so the quarter turn moves that whole unit from y
    // to x.
    const glm::vec4 upInView = c->viewMatrix() * glm::vec4(0.0f, 3.0f, 0.0f, 1.0f);  // straight above the eye
    EXPECT_NEAR(upInView.x, 1.0f, 1e-4f) << "rolled a quarter turn, what was above lies to the right";
    c->setShake({0, 0, 0}, 0.0f);
    // Compared exactly and not within a tolerance: a zero shake must leave no rounding trace in
    // the view.
    EXPECT_EQ(c->viewMatrix(), plain);
    c->setShake({NAN, 0, 0}, 0.0f);
    EXPECT_EQ(c->viewMatrix(), plain) << "a shake that is not a number is refused";
}
