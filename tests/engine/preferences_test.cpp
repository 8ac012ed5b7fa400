/*
 * Exercises the integer preferences store and the file helpers, each time in a fresh temporary
 * folder. Values are set through one Preferences and read through a second one on the same folder,
 * so what is compared came from disk and not from memory. The file tests check that a write either
 * replaces the whole file or reports failure through its return value.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "support/temp_dir.h"

using testing_support::TempDir;

TEST(Preferences, KeepIntegersAcrossInstancesOnceSaved) {
    TempDir dir;
    engine::Files files(dir.path());
    {
        // The inner scope destroys this store before the next one opens the folder.
        engine::Preferences p(files);
        EXPECT_EQ(p.getInt("Sound", 1), 1);
        p.setInt("Sound", 0);
        p.setInt("Best", 2147483647);
        EXPECT_TRUE(p.save());
    }
    engine::Preferences again(files);
    EXPECT_EQ(again.getInt("Sound", 1), 0);
    EXPECT_EQ(again.getInt("Best"), 2147483647);
    EXPECT_FALSE(again.hasKey("Missing"));
}

TEST(Preferences, UnsavedChangesAreNotWritten) {
    TempDir dir;
    engine::Files files(dir.path());
    // The temporary dies at the end of this statement without save(), so a destructor that wrote
    // the file would fail the test.
    engine::Preferences(files).setInt("Sound", 0);
    EXPECT_EQ(engine::Preferences(files).getInt("Sound", 1), 1);
}

TEST(Preferences, DeleteAllEmptiesTheStore) {
    TempDir dir;
    engine::Files files(dir.path());
    engine::Preferences p(files);
    p.setInt("A", 1);
    p.setInt("B", 2);
    p.deleteKey("A");
    EXPECT_FALSE(p.hasKey("A"));
    p.deleteAll();
    p.save();
    EXPECT_FALSE(engine::Preferences(files).hasKey("B"));
}

TEST(Preferences, ACorruptFileReadsAsEmptyWithAWarning) {
    // The last text is valid JSON with two bad values: a string, and 1e12, which is beyond a
    // 32-bit int.
    for (const char* text : {"{not json", "[1, 2]", "", R"({"A": "text", "B": 5, "C": 1e12})"}) {
        TempDir dir;
        dir.write("preferences.json", text);
        engine::LogCapture log;
        engine::Preferences p{engine::Files(dir.path())};
        EXPECT_FALSE(p.hasKey("A")) << text;
        EXPECT_FALSE(p.hasKey("C")) << text;
        if (std::string(text).find("\"B\"") != std::string::npos) {
            EXPECT_EQ(p.getInt("B"), 5) << "good keys of a partly bad file are kept";
        }
        // The empty text is left out here, so a warning for it is neither required nor forbidden.
        if (*text) {
            EXPECT_FALSE(log.lines().empty()) << text;
        }
    }
}

TEST(Files, AnInterruptedSaveLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = engine::Files::combine(dir.str(), "save.json");
    ASSERT_TRUE(engine::Files::writeAllText(path, "old"));
    // A crash between writing the temp file and renaming it leaves only the temp file behind.
    dir.write("save.json.tmp", "half-writ");
    EXPECT_EQ(engine::Files::readAllText(path).value(), "old");
    // The stale temp file is still in place, so this write has to get past it and leave none
    // behind.
    ASSERT_TRUE(engine::Files::writeAllText(path, "new"));
    EXPECT_EQ(engine::Files::readAllText(path).value(), "new");
    EXPECT_FALSE(engine::Files::exists(path + ".tmp"));
}

TEST(Files, WritingIntoAMissingFolderFailsCleanly) {
    TempDir dir;
    engine::LogCapture log;
    EXPECT_FALSE(engine::Files::writeAllText(engine::Files::combine(dir.str(), "no/such/folder/x"), "x"));
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_FALSE(engine::Files::readAllText(engine::Files::combine(dir.str(), "absent")).has_value());
}
