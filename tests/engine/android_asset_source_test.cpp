// The APK's assets through Android's asset manager: the game's activity answers getAssets(), the
// asset manager's double reads the game's pack as an APK holds its assets, and every template and
// scene of the game is read and built from there.
#include <gtest/gtest.h>

#include "backend/android/android_start.h"
#include "engine/asset_error.h"
#include "engine/world.h"
#include "register_types.h"
#include "support/android/asset_manager_double.h"
#include "support/temp_dir.h"
#include "support/test_jvm.h"

namespace {

class AndroidAssetSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::testJavaVM();  // the process's VM, with the game's activity current
        testing_support::useAssetArchive(TARMIRO_PACK);
    }
    void TearDown() override {
        testing_support::cutReadsAfter(-1);
        testing_support::useAssetArchive({});
        EXPECT_EQ(testing_support::openAssets(), 0) << "every asset opened is closed";
    }
};

TEST_F(AndroidAssetSourceTest, ReadsTheGamesAssetsAndBuildsEveryTemplateAndScene) {
    const std::shared_ptr<const engine::AssetSource> apk = engine::openAndroidAssets();
    EXPECT_EQ(apk->describe(), "the APK's assets");
    const std::unique_ptr<engine::AssetSource> pack = engine::openAssetPack(TARMIRO_PACK);
    ASSERT_EQ(apk->files(), pack->files());
    for (const std::string& file : pack->files()) ASSERT_EQ(apk->read(file), pack->read(file)) << file;

    testing_support::TempDir data;
    engine::WorldConfig config;
    config.dataDir = data.path();
    config.assetSource = apk;
    engine::World world(config);
    registerGameTypes(world.types());
    EXPECT_NO_THROW(world.validateAssets());
}

TEST_F(AndroidAssetSourceTest, AnAssetManagerThatCannotBeHadOrAShortReadStopsTheStartWithTheReason) {
    testing_support::useAssetArchive({});
    try {
        engine::openAndroidAssets();
        ADD_FAILURE() << "no asset manager, yet the assets opened";
    } catch (const engine::AssetError& e) {
        EXPECT_STREQ(e.what(), "the APK's assets cannot be reached (no native asset manager)");
    }

    testing_support::useAssetArchive(TARMIRO_PACK);
    testing_support::cutReadsAfter(3);
    try {
        engine::openAndroidAssets();
        ADD_FAILURE() << "a short read of the index went unnoticed";
    } catch (const engine::AssetError& e) {
        EXPECT_STREQ(e.what(), "assets.index: damaged in the APK's assets (short read)");
    }
}

}  // namespace
