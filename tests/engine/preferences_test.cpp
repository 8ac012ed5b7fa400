/*
 * Checks the integer preference store and, below it, the file functions that put text on disk and
 * read it back. Each test works in a temporary folder of its own. The preference tests set values
 * through one Preferences object and read them through a second one over the same folder, so what
 * they see has passed through the file, and only save() puts it there. The file tests leave behind
 * what crashes, other programs or a second writer would, then check what a read returns and which
 * files remain.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "support/temp_dir.h"

using testing_support::TempDir;

TEST(Preferences, KeepIntegersAcrossInstancesOnceSaved) {
    TempDir dir;
    engine::Files files(dir.path());
    {
        engine::Preferences p(files);
        // The default comes back for a key that is not stored. It is 1 here and the stored value
        // is 0, so the later read can tell the two apart.
        EXPECT_EQ(p.getInt("Sound", 1), 1);
        p.setInt("Sound", 0);
        p.setInt("Best", 2147483647);
        EXPECT_TRUE(p.save());
    }
    // The first object is already gone, so these values can only come from the file.
    engine::Preferences again(files);
    EXPECT_EQ(again.getInt("Sound", 1), 0);
    EXPECT_EQ(again.getInt("Best"), 2147483647);
    EXPECT_FALSE(again.hasKey("Missing"));
}

TEST(Preferences, UnsavedChangesAreNotWritten) {
    TempDir dir;
    engine::Files files(dir.path());
    // The temporary dies at the end of this statement without save(), which also shows that its
    // destructor does not write.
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
    // Broken syntax, a root that is not an object, an empty file, and an object with one good key.
    // In the last, A is no number and C (1e12) does not fit an int: both read as missing, not as a
    // converted or cut-off value.
    for (const char* text : {"{not json", "[1, 2]", "", R"({"A": "text", "B": 5, "C": 1e12})"}) {
        TempDir dir;
        dir.write("preferences.json", text);
        // Made before the Preferences, so that warnings from loading are caught.
        engine::LogCapture log;
        engine::Preferences p{engine::Files(dir.path())};
        EXPECT_FALSE(p.hasKey("A")) << text;
        EXPECT_FALSE(p.hasKey("C")) << text;
        if (std::string(text).find("\"B\"") != std::string::npos) {
            EXPECT_EQ(p.getInt("B"), 5) << "good keys of a partly bad file are kept";
        }
        if (*text) {
            EXPECT_FALSE(log.lines().empty()) << text;
        }
    }
}

TEST(Files, AnInterruptedSaveLeavesTheOldFileWholeAndItsTempGoesAtItsNextWrite) {
    TempDir dir;
    const std::string path = engine::Files::combine(dir.str(), "save.json");
    ASSERT_TRUE(engine::Files::writeAllText(path, "old"));
    // A crash between writing the temp file and renaming it leaves only the temp file behind: one of a
    // writer long gone, and one of an older release that used a fixed name.
    // (Written directly: TempDir::write would also list them in an assets index beside them.)
    std::ofstream(dir.path() / "save.json.tmp-999999999-7-0") << "half-writ";
    std::ofstream(dir.path() / "save.json.tmp") << "half-writ";
    // Temp files beside it do not affect a read: the real name still holds the last complete text.
    EXPECT_EQ(engine::Files::readAllText(path).value(), "old");
    engine::Files files(dir.path());
    // The first write of this file in a process (here a fresh name's) sweeps its own leftovers.
    const std::string fresh = engine::Files::combine(dir.str(), "fresh.json");
    std::ofstream(dir.path() / "fresh.json.tmp-999999999-7-0") << "half-writ";
    std::ofstream(dir.path() / "fresh.json.tmp") << "half-writ";
    ASSERT_TRUE(engine::Files::writeAllText(fresh, "new"));
    EXPECT_FALSE(engine::Files::exists(fresh + ".tmp-999999999-7-0"));
    EXPECT_FALSE(engine::Files::exists(fresh + ".tmp"));
    EXPECT_EQ(engine::Files::readAllText(fresh).value(), "new");
    // save.json's leftovers survived the write of fresh.json, since a sweep covers one file's own
    // names, so they are removed by hand here.
    std::filesystem::remove(fresh);
    std::filesystem::remove(dir.path() / "save.json.tmp-999999999-7-0");
    std::filesystem::remove(dir.path() / "save.json.tmp");
    // remove() just returns false for an absent path, so the lock file is left out of the count
    // whether or not it is there.
    std::filesystem::remove(dir.path() / engine::Files::kLockFile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temp is left";
}

TEST(Files, NothingTheGameDidNotMakeIsRemoved) {
    // A data folder that is also the player's own: other programs' temps, dead writers' or not, and
    // names that only look like the game's.
    TempDir dir;
    // A leftover is the written file's name, then ".tmp" alone or ".tmp-" and three numbers. Each
    // name here misses that in one way: another file's name (draft.txt, other.json), too few
    // numbers, letters in place of a number, or more text after "tmp".
    const std::vector<std::string> others = {"notes.tmp",
                                             "draft.txt.tmp-999999999-1-1",
                                             "report.tmp-999999999",
                                             "save.json.tmp-999999999-x-1",
                                             "save.json.tmp-999999999-1",
                                             "save.json.tmp-abc-1-1",
                                             "save.json.tmpfile",
                                             "other.json.tmp"};
    for (const std::string& name : others) std::ofstream(dir.path() / name) << "someone's";
    engine::Files files(dir.path());
    ASSERT_TRUE(engine::Files::writeAllText(engine::Files::combine(dir.str(), "save.json"), "saved"));
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
}

TEST(Files, AFifoOrADeviceIsRefusedWithoutWaiting) {
    TempDir dir;
    const std::string fifo = engine::Files::combine(dir.str(), "preferences.json");
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(engine::Files::readAtMost(fifo, 1000).status, engine::Files::ReadStatus::Unreadable);
    // /dev/zero never ends, so the size limit alone would let it be read as 1000 zero bytes.
    EXPECT_EQ(engine::Files::readAtMost("/dev/zero", 1000).status, engine::Files::ReadStatus::Unreadable);
    EXPECT_FALSE(engine::Files::exists(fifo));
}

TEST(Files, WritersSharingAFolderNeverShareATempFile) {
    TempDir dir;
    const std::string path = engine::Files::combine(dir.str(), "inventory.json");
    // Atomic because both threads add to it.
    std::atomic<int> failures{0};
    const auto writer = [&](char mark) {
        for (int i = 0; i < 200; ++i)
            if (!engine::Files::writeAllText(path, std::string(512, mark))) ++failures;
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // Each text is 512 copies of one letter, so a mix of letters or another length would betray a
    // torn file. Either writer may have been the last.
    const std::string text = engine::Files::readAllText(path).value();
    EXPECT_TRUE(text == std::string(512, 'a') || text == std::string(512, 'b'));
}

TEST(Files, AFileKeptAsideKeepsItsBytesAndOnlyTheNewestFewStay) {
    TempDir dir;
    const std::string path = engine::Files::combine(dir.str(), "inventory.json");
    std::vector<std::string> aside;
    for (int i = 0; i < 5; ++i) {
        // Written anew in each round, because keepAside moves the file away.
        dir.write("inventory.json", "damaged " + std::to_string(i));
        const auto kept = engine::Files::keepAside(path, 3);
        ASSERT_TRUE(kept.has_value());
        // Checked at once, as later rounds delete the older copies.
        EXPECT_EQ(engine::Files::readAllText(*kept).value(), "damaged " + std::to_string(i));
        // rfind from position 0 that returns 0 means "starts with".
        EXPECT_EQ(kept->rfind(path + ".unreadable-", 0), 0u) << *kept;
        aside.push_back(*kept);
    }
    EXPECT_FALSE(engine::Files::exists(path));
    // With a limit of 3, the fourth round drops copy 0 and the fifth copy 1, which leaves 2, 3 and
    // 4.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::Files::exists(aside[i]), i >= 2) << aside[i];
    EXPECT_FALSE(engine::Files::keepAside(path).has_value()) << "nothing there to keep";
}

TEST(Files, ReadingRefusesAFileBiggerThanAskedWithoutReadingIt) {
    TempDir dir;
    dir.write("big", std::string(1000, 'x'));
    const std::string path = engine::Files::combine(dir.str(), "big");
    // The limit is inclusive: 1000 bytes are too many for 999 but are read with 1000.
    EXPECT_EQ(engine::Files::readAtMost(path, 999).status, engine::Files::ReadStatus::TooBig);
    const engine::Files::Reading whole = engine::Files::readAtMost(path, 1000);
    EXPECT_EQ(whole.status, engine::Files::ReadStatus::Read);
    EXPECT_EQ(whole.text.size(), 1000u);
    EXPECT_EQ(engine::Files::readAtMost(path + "-absent", 10).status, engine::Files::ReadStatus::Absent);
}

TEST(Files, WritingIntoAMissingFolderFailsCleanly) {
    TempDir dir;
    engine::LogCapture log;
    // Writing does not create missing folders: it returns false and logs the reason.
    EXPECT_FALSE(engine::Files::writeAllText(engine::Files::combine(dir.str(), "no/such/folder/x"), "x"));
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_FALSE(engine::Files::readAllText(engine::Files::combine(dir.str(), "absent")).has_value());
}
