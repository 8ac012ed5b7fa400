// The loading scene: one step per frame, its label and bar, the catalogue and music player made once
// under Main, and the main menu once the Load advertisement has closed.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/Main.h"
#include "core/MusicManager.h"
#include "core/TemplatesList.h"
#include "engine/mesh.h"
#include "engine/text.h"
#include "screens/ResourcesLoader.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// Runs the real Scene0 in the test world and reads the outcome from the object tree. The loader,
// label and bar are reached by name through the "Loading" object, while countNamed walks all the
// roots to find duplicates. A test loads the scene and then steps a set number of frames, or steps
// until a scene name or an object turns up. drawingOf turns a subtree into sorted text, so a board
// can be compared after its scene has gone. Tests that do not begin in the start-up scene call
// createPersistentObjects before they load Scene0.
class LoadingTest : public ScreensTest {
protected:
    // Gives null when no "Loading" object is found. percent and bar dereference the same lookup,
    // so they may be called only while the loading scene is up.
    ResourcesLoader* loader() {
        engine::Object* o = find("Loading");
        return o ? o->getComponent<ResourcesLoader>() : nullptr;
    }
    std::string percent() { return find("Loading")->findChild("Percent")->getComponent<engine::TextLabel>()->text(); }
    float bar() {
        // The fallback of -1 lies outside the 0 to 1 range the test expects, so a missing width
        // cannot pass for an empty bar.
        return find("Loading")->findChild("Bar/Fill")->getComponent<engine::MeshRenderer>()->getFloat("_Width", -1);
    }
    // Objects of that name anywhere in the world, children included.
    int countNamed(const std::string& name) {
        int n = 0;
        std::vector<engine::Object*> todo = world.roots();
        while (!todo.empty()) {
            engine::Object* o = todo.back();
            todo.pop_back();
            // The comparison adds 0 or 1. An object already marked for destruction is not counted,
            // but its children are still visited.
            n += o->name() == name && !o->destroying();
            for (engine::Object* c : o->children()) todo.push_back(c);
        }
        return n;
    }
};

TEST_F(LoadingTest, LabelAndBarFollowTheStepOneStepPerFrameAndOnlyTheLoadNoticeEndsIt) {
    world.createPersistentObjects();
    // Holds back the closing of the Load advertisement, so the scene stays at its last step until
    // closeLoad is called.
    ads->answerLoaded = false;
    world.loadSceneNow("Scene0");
    ResourcesLoader* l = loader();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(percent(), "0 %");
    // Steps 0 to 10 take eleven entries; the other three repeat 100 % to show that the scene waits
    // there. The label reads 0 % both before and after the first frame, so entry 3, "30 %",
    // belongs to the fourth step() call.
    const std::vector<std::string> expected = {"0 %",  "10 %", "20 %", "30 %",  "40 %",  "50 %",  "60 %",
                                               "70 %", "80 %", "90 %", "100 %", "100 %", "100 %", "100 %"};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        step();
        // Clamped because the loader stops at its last step while the frames go on: frame 3
        // expects a bar of 0.3, but frame 12 expects the full bar and not 1.2.
        const int shownStep = std::min<int>(static_cast<int>(frame), ResourcesLoader::cLastState);
        EXPECT_EQ(percent(), expected[frame]) << "frame " << frame;
        EXPECT_NEAR(bar(), 0.1f * static_cast<float>(shownStep), 1e-5f) << "frame " << frame;
    }
    EXPECT_EQ(l->getState(), ResourcesLoader::cLastState);

    // These placements close with a success result and must still not end the loading. With the
    // failed Load result below, this shows that the placement decides and not the result.
    for (Placements p :
         {Placements::Win, Placements::Lose, Placements::Exit, Placements::AdRewarded, Placements::AdInterstitial}) {
        l->OnAdClose(p, true);
        step();
        EXPECT_EQ(world.sceneName(), "Scene0");
    }
    ads->closeLoad();  // with a failed result: it is not consulted
    step();
    EXPECT_EQ(world.sceneName(), "SceneMainMenu");
}

// What a drawing is made of: every shape under `root` by its path, with its place, size and colour.
std::vector<std::string> drawingOf(const engine::Object& root) {
    std::vector<std::string> parts;
    // The root starts with an empty path, so paths are relative and boards under different parents
    // can compare equal.
    std::vector<std::pair<const engine::Object*, std::string>> todo = {{&root, ""}};
    while (!todo.empty()) {
        const auto [o, path] = todo.back();
        todo.pop_back();
        // An object without a renderer adds no line, but its children are still walked.
        if (const auto* r = o->getComponent<engine::MeshRenderer>()) {
            const engine::Vec3 at = o->localPosition(), size = r->size();
            const engine::Vec4 c = r->material().color();
            char line[200];
            // Three decimals absorb small float differences. Depth and rotation are not part of
            // the text, so a difference there goes unnoticed.
            std::snprintf(line, sizeof line, " at %.3f %.3f size %.3f %.3f colour %.3f %.3f %.3f %.3f", at.x, at.y,
                          size.x, size.y, c.x, c.y, c.z, c.w);
            parts.push_back(path + line);
        }
        for (const engine::Object* child : o->children()) todo.emplace_back(child, path + "/" + child->name());
    }
    // The walk follows the order of children; sorting makes the result independent of it. Equal
    // lines are kept, so a doubled shape still shows.
    std::sort(parts.begin(), parts.end());
    return parts;
}

TEST_F(LoadingTest, TheLoadingScreensBoardIsTheMainMenusBoard) {
    world.createPersistentObjects();
    world.loadSceneNow("Scene0");
    step();
    const engine::Object* loadingBoard = find("Loading")->findChild("Logo/Board");
    ASSERT_NE(loadingBoard, nullptr);
    // Taken as text now, because the loading board does not last until the menu is open.
    const std::vector<std::string> loading = drawingOf(*loadingBoard);
    // Two empty drawings would compare equal and prove nothing.
    ASSERT_FALSE(loading.empty());
    ASSERT_TRUE(stepUntil([&] { return find("GuiMainMenu(Clone)") != nullptr; }, 60));
    const engine::Object* menuBoard = find("GuiMainMenu(Clone)")->findChild("Logo/Board");
    ASSERT_NE(menuBoard, nullptr);
    EXPECT_EQ(drawingOf(*menuBoard), loading);
}

TEST_F(LoadingTest, ADirectStartReachesTheMainMenuWithinASecondKeepingOneCatalogueAndOneMusicPlayer) {
    world.createPersistentObjects();
    world.loadSceneNow("Scene0");
    EXPECT_TRUE(stepUntil([&] { return world.sceneName() == "SceneMainMenu"; }, 60));
    step();
    // A count of 1 rules out a missing object as well as a second copy, even one nested under
    // another object.
    EXPECT_EQ(countNamed("TemplatesList"), 1);
    EXPECT_EQ(countNamed("MusicManager"), 1);
    EXPECT_EQ(countNamed("Main"), 1);
}

TEST_F(LoadingTest, FromTheStartUpSceneItMakesTheCatalogueAndMusicPlayerUnderMainAndTheyOutliveScenes) {
    // createPersistentObjects is not called here, so what is found under Main must come from the
    // scenes themselves.
    world.loadSceneNow("SceneStartup");
    step();
    world.loadSceneNow("Scene0");
    ASSERT_TRUE(stepUntil([&] { return world.sceneName() == "SceneMainMenu"; }, 60));
    step();
    // A further scene change after the main menu, to show that the objects outlast more than the
    // loading scene.
    world.loadSceneNow("SceneIngame");
    step();
    engine::Object* main = find("Main");
    ASSERT_NE(main, nullptr);
    for (const char* name : {"TemplatesList", "MusicManager"}) {
        engine::Object* o = main->findChild(name);
        ASSERT_NE(o, nullptr) << name;
        // The lookup by name must give the very child of Main, not a namesake elsewhere.
        EXPECT_EQ(find(name), o) << name;
        EXPECT_EQ(countNamed(name), 1) << name;
    }
    EXPECT_NE(find("TemplatesList")->getComponent<TemplatesList>(), nullptr);
    EXPECT_NE(find("MusicManager")->getComponent<MusicManager>(), nullptr);
    EXPECT_NE(Game::Instance(), nullptr) << "the run builds from the catalogue the loading made";
}

}  // namespace
}  // namespace screens_test
