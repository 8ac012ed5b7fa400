// Search folder 8, the app's older private folder, comes from the running activity through the Java
// bridge: the engine player's current activity, its getFilesDir(), that folder's getAbsolutePath(). The
// activity is the real game activity in the tests' JVM, with a private folder the test chooses.
#include <gtest/gtest.h>

#include "engine/java_bridge.h"
#include "game/market/store_fixture.h"
#include "support/test_jvm.h"

namespace {

void setActivityFolder(const std::optional<std::string>& folder) {
    const engine::java::Bridge bridge(testing_support::testJavaVM());
    ASSERT_TRUE(bridge.callVoid(
        testing_support::testActivity(), "setFilesDir",
        {folder ? engine::java::JavaArg::text(*folder) : engine::java::JavaArg::object({}, "java.lang.String")}));
}

class StoreOldFolder : public StoreFixture {
protected:
    ~StoreOldFolder() override { setActivityFolder(std::nullopt); }
};

}  // namespace

TEST_F(StoreOldFolder, TheActivitysFilesFolderIsSearchedLastAndItsFileRead) {
    const std::string files = (dataDir / "data" / "user" / "0" / "files").string();
    setActivityFolder(files);
    writeFile(std::filesystem::path(files) / "inventory.json", saveText("888", "2"));
    Market::Store& store = startGame();
    ASSERT_EQ(store.Locations().size(), 8u);
    EXPECT_EQ(store.Locations()[7].Path(), files);
    EXPECT_EQ(store.Locations()[7].Source(), Market::Store::LocationSource::Internal);
    EXPECT_EQ(store.Coins(), 888.0f);
    EXPECT_EQ(store.FindPowerUpUpgradeTicket("iman")->Quantity(), 2.0f);
}

TEST_F(StoreOldFolder, AnActivityWithoutAFilesFolderGivesNoFolder) {
    setActivityFolder(std::nullopt);  // getFilesDir() answers null: getAbsolutePath cannot be asked
    Market::Store& store = startGame();
    ASSERT_EQ(store.Locations().size(), 8u);
    EXPECT_EQ(store.Locations()[7].Path(), "");
    EXPECT_EQ(store.Coins(), 0.0f);
}
