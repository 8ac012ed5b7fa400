// The run's camera on every screen shape from 3:4 to 9:21, with each of its authored views: the three
// lanes and both kerbs stay in the picture, with the skater in any lane.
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
    // The kerbs' outer edges lie 3.55 from the centre line; checked 14 units ahead of the skater (about
    // a second of riding), where the lowest view first shows the far kerb from an outer lane at 9:16.
    const float kerb = 3.55f, ahead = 14.0f;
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

}  // namespace
