// The tutorial's camera lesson stands the ride almost still while the player tries the views: the
// street stays under the bottom of the picture in every view, through the lesson and the ride after.
#include <gtest/gtest.h>

#include "game/core/street_view.h"
#include "game/tutorial/tutorial_fixture.h"

namespace {

using tutorial_test::State;
using tutorial_test::TutorialScene;

TEST(TutorialStreet, TheCameraLessonShowsStreetUnderTheBottomOfEveryView) {
    for (const engine::Vec2 screen : {engine::Vec2{1080, 1920}, engine::Vec2{1080, 2400}}) {
        TutorialScene t(screen);
        ASSERT_TRUE(t.advanceTo(State::changeCamera));
        int holes = 0;
        std::string first;
        auto look = [&] {
            const auto found = run_test::holesUnderViews(t.world);
            if (!found.empty() && first.empty()) first = found.front();
            holes += static_cast<int>(found.size());
        };
        for (int i = 0; i < 300; ++i) {
            t.step();
            look();
        }
        t.tap("btn_camara");
        while (t.tutorial().state() == State::waitChangeCamera) {
            t.step();
            look();
        }
        EXPECT_EQ(holes, 0) << screen.y << " pixels high, first: " << first << " (skater at z "
                            << t.skaterObject().position().z << ")";
    }
}

}  // namespace
