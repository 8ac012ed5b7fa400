// The preferences reach the disk at the end of the frame that changed them, once per frame, and a
// frame that changes nothing leaves the file alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input.h"
#include "engine/object.h"
#include "support/engine_world.h"

namespace {

// Changes the preferences in its update on the frames it is told, several times in one frame.
class PreferenceChanger : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PreferenceChanger)
public:
    static void reflect(engine::TypeBuilder&) {}
    int changeOnFrame = -1;

protected:
    void onUpdate() override {
        if (time().frameCount != changeOnFrame) return;
        world().preferences().setInt("BestScore", 10);
        world().preferences().setInt("BestScore", 41);
        world().preferences().setInt("Sound", 0);
    }
};

struct FileIdentity {
    ino_t inode = 0;
    long mtimeNs = -1;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const std::string& path) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0) return {};
    return {s.st_ino, s.st_mtim.tv_nsec + s.st_mtim.tv_sec % 1000 * 1000000000L};
}

nlohmann::json stored(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

class PreferencesFrames : public ::testing::Test {
protected:
    PreferencesFrames() {
        world->types().add<PreferenceChanger>();
        changer = world->createObject("Changer")->addComponent<PreferenceChanger>();
    }
    std::string file() const { return (world.data().path() / "preferences.json").string(); }
    testing_support::EngineWorld world;
    PreferenceChanger* changer = nullptr;
};

TEST_F(PreferencesFrames, AFramesChangesAreOnDiskWhenItEndsAndQuietFramesTouchNothing) {
    world.step(3);
    EXPECT_EQ(identityOf(file()), FileIdentity{}) << "nothing changed, nothing written";

    changer->changeOnFrame = 4;
    world.step();
    const auto written = stored(file());
    EXPECT_EQ(written.value("BestScore", 0), 41);
    EXPECT_EQ(written.value("Sound", 1), 0);
    const FileIdentity afterChange = identityOf(file());
    ASSERT_NE(afterChange, FileIdentity{});

    world.step(30);
    EXPECT_EQ(identityOf(file()), afterChange) << "quiet frames leave the file as it is";
}

TEST_F(PreferencesFrames, GoingToTheBackgroundWritesWhatAFailedSaveLeftBehind) {
    // The data folder refuses the write at the end of the changing frame...
    const std::string folder = world.data().str();
    std::filesystem::rename(folder, folder + "-away");
    changer->changeOnFrame = 1;
    world.step();
    std::filesystem::rename(folder + "-away", folder);
    world.step(5);
    EXPECT_EQ(identityOf(file()), FileIdentity{}) << "a refused write is not retried every frame";
    // ...and the app going to the background writes it.
    engine::FrameInput background;
    background.focusLost = true;
    world->step(1.0f / 60.0f, background);
    EXPECT_EQ(stored(file()).value("BestScore", 0), 41);
}

TEST_F(PreferencesFrames, LeavingTheWorldWritesWhatIsLeft) {
    testing_support::TempDir data;
    {
        engine::World leaving(engine::WorldConfig{world.assets().path(), data.path(), 1});
        leaving.preferences().setInt("TutorialShowed", 1);  // changed outside any frame, then the game ends
    }
    EXPECT_EQ(stored((data.path() / "preferences.json").string()).value("TutorialShowed", 0), 1);
}

}  // namespace
