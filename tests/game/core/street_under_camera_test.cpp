// The street is under every pixel at the bottom of every camera view, all the way along a run.
#include <gtest/gtest.h>

#include "game/core/run_fixture.h"
#include "game/core/street_view.h"

namespace {

struct Shape {
    const char* name;
    engine::Vec2 pixels;
};

TEST(StreetUnderCamera, EveryViewSeesStreetAtTheBottomOfTheScreenThroughoutAFiveKilometreRun) {
    for (const Shape shape : {Shape{"9:16", {1080, 1920}}, Shape{"9:20", {1080, 2400}}, Shape{"3:4", {1536, 2048}}}) {
        SCOPED_TRACE(shape.name);
        run_test::RunOptions options;
        options.screen = shape.pixels;
        run_test::RunScene run(options);
        run.withoutTraffic();  // a run that nothing ends: the street is all that matters here
        int holes = 0;
        std::string first;
        while (run.skaterObject().position().z < 5000.0f) {
            run.frames(1);
            const auto found = run_test::holesUnderViews(run.world);
            if (!found.empty() && first.empty()) first = found.front();
            holes += static_cast<int>(found.size());
        }
        EXPECT_EQ(holes, 0) << "first: " << first;
    }
}

}  // namespace
