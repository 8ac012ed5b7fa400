// The run's camera on every screen shape from 3:4 to 9:21, with each of its authored views: the three
// lanes and both kerbs stay in the picture, with the skater in any lane; a screen taller than 9:16
// spends what it gains on the street ahead, not on asphalt under the skater.
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "core/Game.h"
#include "core/Skater.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "game/screens/layout_check.h"
#include "support/scene_fixture.h"

namespace {

class RunCameraShapes : public ::testing::Test, public testing_support::SceneFixture {
protected:
    RunCameraShapes() : SceneFixture({.scene = "SceneIngame"}) { start(); }
};

TEST_F(RunCameraShapes, ShowTheThreeLanesAndBothKerbsWithEveryView) {
    engine::Object* cameraObject = find("Main Camera");
    auto* rig = cameraObject->getComponent<CameraController>();
    const auto* camera = cameraObject->getComponent<engine::Camera>();
    engine::Object* skater = Game::Instance()->getSkater();
    skater->getComponent<Skater>()->setEnabled(false);  // the skater stays where it is put
    // The kerbs' outer edges lie 3.55 from the centre line; checked 18 units ahead of the skater (a
    // second of riding at the start's pace). The lowest view shows the far kerb from an outer lane 14
    // ahead at 9:16, and a little further on a taller screen, whose longer lens narrows the picture.
    const float kerb = 3.55f, ahead = 18.0f;
    for (const screens_test::Shape& shape : screens_test::shapes()) {
        world.input().setScreenSize(shape.screen);
        for (int view = 0; view < 4; ++view) {
            for (const float lane : {-2.0f, 0.0f, 2.0f}) {
                rig->_indiceCamara = view;
                skater->setPosition({lane, 0.1f, 50.0f});
                step();
                for (const float side : {-kerb, kerb}) {
                    const engine::Vec3 p = camera->worldToScreenPoint({side, 0.15f, 50.0f + ahead});
                    EXPECT_GT(p.z, 0.0f);
                    EXPECT_TRUE(p.x >= 0.0f && p.x <= shape.screen.x && p.y >= 0.0f && p.y <= shape.screen.y)
                        << shape.name << " view " << view << " lane " << lane << ": the kerb at x = " << side
                        << " shows at (" << p.x << ", " << p.y << ")";
                }
            }
        }
    }
}

// Where the picture's bottom edge meets the street, in units ahead of the skater, and how high up
// the screen (as a share of its height) the skater's feet are.
struct Framing {
    float bottomEdgeAhead;
    float skaterHeight;
};

TEST_F(RunCameraShapes, ATallerScreenShowsNoMoreAsphaltUnderTheSkaterAndLowersItWithEveryView) {
    engine::Object* cameraObject = find("Main Camera");
    auto* rig = cameraObject->getComponent<CameraController>();
    const auto* camera = cameraObject->getComponent<engine::Camera>();
    engine::Object* skater = Game::Instance()->getSkater();
    skater->getComponent<Skater>()->setEnabled(false);
    const auto framing = [&](engine::Vec2 screen, int view) {
        world.input().setScreenSize(screen);
        rig->_indiceCamara = view;
        skater->setPosition({0.0f, 0.1f, 50.0f});
        step();
        const engine::Ray bottom = camera->screenPointToRay({0.5f * screen.x, 0.0f});
        const float reach = -bottom.origin.y / bottom.direction.y;
        return Framing{bottom.origin.z + bottom.direction.z * reach - 50.0f,
                       camera->worldToScreenPoint({0.0f, 0.0f, 50.0f}).y / screen.y};
    };
    for (int view = 0; view < 4; ++view) {
        const Framing design = framing({1080, 1920}, view);
        for (const engine::Vec2 tall : {engine::Vec2(1080, 2160), engine::Vec2(1080, 2400), engine::Vec2(1080, 2520)}) {
            const Framing f = framing(tall, view);
            EXPECT_GT(f.bottomEdgeAhead, design.bottomEdgeAhead - 0.05f)
                << "view " << view << " at 1080x" << tall.y << ": no more street under the skater";
            EXPECT_LT(f.skaterHeight, design.skaterHeight - 0.02f) << "view " << view << " at 1080x" << tall.y;
        }
    }
}

}  // namespace
