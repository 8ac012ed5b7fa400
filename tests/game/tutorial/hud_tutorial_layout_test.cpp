// The tutorial HUD at each stage of the script, on every screen shape (see the screens' layout test):
// buttons and text inside the safe area, button text inside its button, buttons a thumb apart, and
// the lesson text on its backdrop.
#include "engine/mesh.h"
#include "game/screens/layout_check.h"
#include "game/tutorial/tutorial_fixture.h"

namespace tutorial_test {
namespace {

class TutorialLayout : public ::testing::Test, public TutorialScene {};

TEST_F(TutorialLayout, EveryStageFitsEveryShape) {
    for (const State stage :
         {State::welcome, State::tilt, State::dragUp, State::dragDown, State::takeCoins, State::showIcons,
          State::takePowerUps, State::changeButtons, State::waitPause, State::changeCamera, State::play}) {
        SCOPED_TRACE(static_cast<int>(stage));
        ASSERT_TRUE(advanceTo(stage));
        screens_test::checkEveryShape(world, [this] { step(); });
        // The lesson text stays on its backdrop.
        const auto* camera = engine::Camera::find(world, "Gui Camera");
        screens_test::Layout layout(world);
        const auto text = layout.labelRect(*camera, *hudPart("Text").getComponent<engine::TextLabel>());
        if (text && hudPart("Bg").activeInHierarchy()) {
            const engine::Object& bg = hudPart("Bg");
            const engine::Vec3 size = bg.getComponent<engine::MeshRenderer>()->size() * bg.lossyScale();
            const engine::Vec3 lo = camera->worldToScreenPoint(bg.position() - size * 0.5f);
            const engine::Vec3 hi = camera->worldToScreenPoint(bg.position() + size * 0.5f);
            EXPECT_TRUE(text->inside({lo.x, lo.y, hi.x, hi.y}, 0.5f)) << this->text();
        }
    }
}

}  // namespace
}  // namespace tutorial_test
