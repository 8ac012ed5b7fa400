// The assets reader: files are found through the index only, in a folder or a pack, and a missing or
// damaged file is an AssetError naming it.
#include "engine/asset_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/asset_error.h"
#include "support/temp_dir.h"
#include "zip_writer.h"

namespace {

using testing_support::TempDir;

// Only AssetError is turned into text; another exception escapes and fails the test. When nothing
// is thrown, the placeholder text matches none of the expected messages.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "(no error)";
}

// The index comes first and does not list itself, so six entries give five asset files. Tests rely
// on this order: one skips the first entry, another drops the last.
const std::vector<pack::ZipEntry> kFiles = {
    {"assets.index", "build.json\nscenes/Main.json\nscenes/Other.json\nscenes/deeper/Hidden.json\naudio/a.wav\n"},
    {"build.json", R"({"scenes": ["Main"]})"},
    {"scenes/Main.json", std::string(2000, 'x')},  // deflates
    {"scenes/Other.json", "{}"},                   // too short to gain: stored
    {"scenes/deeper/Hidden.json", "{}"},
    {"audio/a.wav", "RIFF"},
};

// A file as it lies on the disk, without being listed in any index.
void writeUnlisted(const TempDir& dir, const std::string& relative, const std::string& bytes) {
    const auto file = dir.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // caller opens the folder.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::filesystem::path writePack(const TempDir& dir, const std::string& bytes) {
    const auto file = dir.path() / "test.pak";
    // Opening for output empties an existing file, so a second call in the same directory replaces
    // the pack.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

}  // namespace

// Dots are fine within a name, as in a..b, but not as a whole segment. Empty segments, a trailing
// slash, backslashes and line breaks are refused too.
TEST(AssetSource, PathsMustStayInsideTheAssets) {
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"build.json", true},
        {"templates/Coin.json", true},
        {"a..b/c", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"templates/../../x", false},
        {"a//b", false},
        {"a/./b", false},
        {"a/", false},
        {"a\\b", false},
        {"a\nb", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::isAssetPath(c.path), c.inside) << c.path;
    // Kept out of the table because a plain C string would end at the zero byte and test only "a";
    // the explicit length of 3 passes all of it.
    EXPECT_FALSE(engine::isAssetPath(std::string_view("a\0b", 3)));
}

TEST(AssetSource, AFolderShowsWhatItsIndexListsAndNothingElse) {
    TempDir dir;
    for (const auto& f : kFiles) writeUnlisted(dir, f.name, f.bytes);
    writeUnlisted(dir, "scenes/Unlisted.json", "{}");
    const auto source = engine::openAssetFolder(dir.path());
    // Hidden.json is listed but lies one folder deeper, and Unlisted.json is on disk but not in
    // the index, so neither shows up.
    EXPECT_EQ(source->stemsIn("scenes", ".json"), (std::vector<std::string>{"Main", "Other"}));
    EXPECT_TRUE(source->contains("audio/a.wav"));
    EXPECT_FALSE(source->contains("scenes/Unlisted.json"));
    // The path would lead to a listed file, yet it is not accepted in this spelling.
    EXPECT_FALSE(source->contains("scenes/../build.json"));
    EXPECT_EQ(source->read("scenes/Other.json"), "{}");
    EXPECT_NE(messageOf([&] { source->read("scenes/Unlisted.json"); }).find("scenes/Unlisted.json: file is missing"),
              std::string::npos);
    // Passes by not throwing: every listed file is present, and the extra unlisted one does no
    // harm.
    source->verify();

    // Removed after the folder was opened, so verify has to look at the disk again and not just at
    // the index.
    std::filesystem::remove(dir.path() / "audio/a.wav");
    EXPECT_NE(messageOf([&] { source->verify(); }).find("audio/a.wav: file is missing"), std::string::npos);
}

TEST(AssetSource, ABadIndexIsRefusedWithItsLine) {
    const struct {
        const char* index;
        const char* message;
    } cases[] = {
        {"build.json\n../secret\n", "assets.index: line 2: not a file inside the assets"},
        {"/etc/passwd\n", "assets.index: line 1: not a file inside the assets"},
        {"a.json\r\nb.json\r\na.json\r\n", "assets.index: a.json is listed twice"},
        {"assets.index\n", "assets.index: line 1"},
    };
    // Lines count from 1. In the case with \r\n endings the message names a.json without the
    // carriage return, so the ending is not taken as part of the path.
    for (const auto& c : cases) {
        TempDir dir;
        writeUnlisted(dir, "assets.index", c.index);
        EXPECT_NE(messageOf([&] { engine::openAssetFolder(dir.path()); }).find(c.message), std::string::npos)
            << c.index;
    }
    TempDir empty;
    EXPECT_NE(messageOf([&] { engine::openAssetFolder(empty.path()); }).find("assets.index: file is missing"),
              std::string::npos);
}

TEST(AssetSource, APackReadsStoredAndDeflatedEntries) {
    TempDir dir;
    const auto source = engine::openAssetSource(writePack(dir, pack::writeZip(kFiles)));
    EXPECT_EQ(source->files().size(), 5u);
    // Starts at 1 to skip the index. Main.json covers the deflated entries and Other.json the
    // stored ones.
    for (std::size_t i = 1; i < kFiles.size(); ++i) EXPECT_EQ(source->read(kFiles[i].name), kFiles[i].bytes);
    source->verify();
    EXPECT_NE(source->describe().find("test.pak"), std::string::npos);
}

TEST(AssetSource, AMissingOrDamagedPackEntryIsNamed) {
    std::vector<pack::ZipEntry> missing(kFiles.begin(), kFiles.end() - 1);  // the index still lists audio/a.wav
    TempDir dir;
    // Opening succeeds although an indexed file is absent; the gap is reported by verify.
    auto source = engine::openAssetPack(writePack(dir, pack::writeZip(missing)));
    EXPECT_NE(messageOf([&] { source->verify(); }).find("audio/a.wav: file is missing in the pack test.pak"),
              std::string::npos);

    // One byte of a deflated entry and one of a stored one changed: their checksums no longer agree.
    for (const std::string& name : {std::string("scenes/Main.json"), std::string("scenes/Other.json")}) {
        std::string bytes = pack::writeZip(kFiles);
        // The first plain match must be the entry's local header. The index holds the same names,
        // so it would be hit instead if it lay ahead of them uncompressed.
        const std::size_t at = bytes.find(name) + name.size();  // the local header's name, then the data
        // Changes the second data byte; XOR with a non-zero value can never leave it as it was. In
        // the stored "{}" the brace 0x7D becomes 0x27.
        bytes[at + 1] = static_cast<char>(bytes[at + 1] ^ 0x5A);
        source = engine::openAssetPack(writePack(dir, bytes));
        const std::string message = messageOf([&] { source->verify(); });
        // rfind with position 0 matches only at the start, so the message has to open with the
        // entry's name.
        EXPECT_EQ(message.rfind(name + ": damaged", 0), 0u) << message;
    }
}

TEST(AssetSource, WhatIsNotAPackIsRefused) {
    const std::string whole = pack::writeZip(kFiles);
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"", "not a zip archive"},
        {"just some text that is no zip at all", "not a zip archive"},
        {whole.substr(0, whole.size() / 2), "not a zip archive"},
        {whole.substr(whole.size() / 3), "outside the archive"},
        {pack::writeZip({{"build.json", "{}"}}), "assets.index: file is missing"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string message = messageOf([&] { engine::openAssetPack(writePack(dir, c.bytes)); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}
