// The game binary over assets that hold one hostile file beside the real ones: nesting without end,
// templates that multiply, a clip path leading out of the assets folder. Each is refused at load with
// "file: key: reason" and exit code 1, before anything runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset_source.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The real assets, with `extra` written under templates/.
void assetsWith(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& extra) {
    // Builds a private assets folder under dir. Folders the tests leave alone are symbolic links
    // to the real ones, which saves copying audio and fonts. Templates and the index are real
    // copies, because the loop below adds to them and a write through a link would change the
    // project's own assets.
    const std::filesystem::path real = TARMIRO_ASSETS_DIR;
    const std::filesystem::path mine = dir.path() / "assets";
    std::filesystem::create_directories(mine);
    for (const char* shared : {"audio", "animations", "fonts", "scenes"})
        std::filesystem::create_directory_symlink(real / shared, mine / shared);
    std::filesystem::copy(real / "templates", mine / "templates");
    std::filesystem::copy_file(real / "build.json", mine / "build.json");
    std::filesystem::copy_file(real / engine::kAssetIndexFile, mine / engine::kAssetIndexFile);
    for (const auto& [name, text] : extra) {
        // Writing the file is half of the work: it is also entered in the copied index, so that it
        // counts as a listed asset like the real templates.
        dir.write("assets/templates/" + name, text);
        testing_support::addToAssetIndex(mine, "templates/" + name);
    }
}

// Wraps a leaf in depth objects: depth 2 gives x holding x holding leaf, three objects in all. The
// text is built with two flat loops, so a depth of 20,000 costs no call stack here.
std::string nestedChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "x", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST(AssetLimitsBinary, HostileTemplatesAreRefusedAtLoadNamingFileAndKey) {
    // Bomb00 to Bomb22 each hold the next template twice and Bomb23 is a plain leaf, so Bomb00
    // stands for 2^24 - 1 = 16,777,215 objects out of 24 tiny files. The limit of 20,000 is
    // crossed early: Bomb10 expands to 16,383 objects, Bomb09 already to 32,767. The chain is only
    // 24 templates long, so it is the object count that refuses it and not the depth.
    std::vector<std::pair<std::string, std::string>> doubling;
    for (int i = 0; i < 24; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Bomb%02d", i);
        char next[16];
        std::snprintf(next, sizeof next, "Bomb%02d", i + 1);
        doubling.emplace_back(std::string(name) + ".json", i == 23 ? std::string(R"({"name": "Bomb23"})")
                                                                   : R"({"name": ")" + std::string(name) +
                                                                         R"(", "children": [{"template": ")" + next +
                                                                         R"("}, {"template": ")" + next + R"("}]})");
    }
    // The opposite shape: each link copies the next just once, so Link000 expands to a mere 300
    // objects, far under the object limit, but nested 300 deep, past the limit of 256.
    std::vector<std::pair<std::string, std::string>> links;
    for (int i = 0; i < 300; ++i) {
        char name[16], next[16];
        std::snprintf(name, sizeof name, "Link%03d", i);
        std::snprintf(next, sizeof next, "Link%03d", i + 1);
        links.emplace_back(std::string(name) + ".json",
                           i == 299 ? std::string(R"({"name": "end"})")
                                    : R"({"name": "l", "children": [{"template": ")" + std::string(next) + R"("}]})");
    }
    // The message is looked up as a part of the output, so it may leave out the beginning. The
    // chain of links uses that: its text starts at the colon and does not fix which of the
    // templates is named.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    } cases[] = {
        {"nesting 20,000 deep",
         {{"Deep.json", nestedChildren(20000)}},
         "templates/Deep.json: root: nested deeper than 64 levels"},
        {"24 templates each copying the next twice", doubling,
         "templates/Bomb00.json: root: expands to more than 20000 objects"},
        {"300 templates each copying the next", links, ": objects and template copies nested deeper than 256"},
        {"an absolute clip path",
         {{"Escape.json",
           R"({"name": "Escape", "components": [{"type": "MusicManager", "MenuMusic": "/etc/hostname"}]})"}},
         "templates/Escape.json: components[0].MenuMusic: the clip path '/etc/hostname' is not a path inside assets/"},
        {"a clip path climbing out",
         {{"Escape.json",
           R"({"name": "Escape", "components": [{"type": "MusicManager", "MenuMusic": "audio/../../../etc/hostname"}]})"}},
         "templates/Escape.json: components[0].MenuMusic: the clip path 'audio/../../../etc/hostname' is not a path "
         "inside assets/"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so the hostile file of one case cannot be the reason
        // another is refused.
        TempDir dir;
        assetsWith(dir, c.files);
        const auto run = testing_support::runGame(
            "--headless --frames 1 --assets " + dir.str() + "/assets --data-dir " + dir.str() + "/data",
            dir.str() + "/log.txt");
        // Both the code and the text are checked: exit code 1 alone would also fit a load that
        // failed for some other reason. The output is cut to 2,000 characters to keep a failure
        // report readable.
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << "\n" << run.output.substr(0, 2000);
    }
    // The real assets themselves pass.
    TempDir dir;
    // The control run: the same mix of links and copies without an extra file has to exit with 0,
    // which shows that the refusals above come from the added templates and not from the way the
    // folder is put together.
    assetsWith(dir, {});
    EXPECT_EQ(testing_support::runGame(
                  "--headless --frames 1 --assets " + dir.str() + "/assets --data-dir " + dir.str() + "/data",
                  dir.str() + "/log.txt")
                  .status,
              0);
}

// Damages one listed file at a time and starts the game twice on it, once plainly headless and
// once with a screenshot, expecting the same refusal from both.
TEST(AssetLimitsBinary, ADamagedFontOrSoundTheIndexListsStopsTheStart) {
    const std::filesystem::path real = TARMIRO_ASSETS_DIR;
    // The real sound is read so that it can be cut in half: its header stays intact while the data
    // chunk announces more bytes than are left. Plain garbage would be refused earlier, at the
    // RIFF check.
    std::string wav = testing_support::readFile(real / "audio/sfx/coin.wav");
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"a font of garbage", "fonts/DejaVuSans.ttf", std::string(4096, 'x'), "fonts/DejaVuSans.ttf: not a font"},
        {"an empty font", "fonts/DejaVuSans-Bold.ttf", "", "fonts/DejaVuSans-Bold.ttf: not a font"},
        {"a sound cut short", "audio/sfx/coin.wav", wav.substr(0, wav.size() / 2),
         "audio/sfx/coin.wav: chunk 'data' is truncated"},
        {"a sound of garbage", "audio/sfx/powerup.wav", std::string(64, 'x'),
         "audio/sfx/powerup.wav: not a RIFF/WAVE file"},
        {"music of garbage", "audio/Music/menu.ogg", std::string(64, 'x'), "audio/Music/menu.ogg: not an Ogg file"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::filesystem::path mine = dir.path() / "assets";
        // A full copy this time, not links, because the case overwrites files under fonts and
        // audio; truncating through a link would destroy the real file.
        std::filesystem::copy(real, mine, std::filesystem::copy_options::recursive);
        {
            // The braces close the stream before the game starts, so the damaged bytes are on disk
            // and not still in a buffer.
            std::ofstream out(mine / c.file, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        for (const char* how : {"--headless --frames 1", "--headless --frames 1 --screenshot 1=SHOT"}) {
            // SHOT stands in for a path that is known only once the temporary folder exists. The
            // plain run has no such word and its arguments stay as they are.
            std::string args = how;
            if (const auto at = args.find("SHOT"); at != std::string::npos)
                args.replace(at, 4, dir.str() + "/shot.png");
            const auto run =
                testing_support::runGame(args + " --assets " + mine.string() + " --data-dir " + dir.str() + "/data",
                                         dir.str() + "/log.txt", testing_support::offscreenWindow);
            // On a machine that cannot create a GL context the run says nothing about the damaged
            // file, so it is skipped instead of counted as a failure.
            if (run.noGlContext()) continue;
            EXPECT_EQ(run.status, 1) << c.what << " " << how << "\n" << run.output.substr(0, 2000);
            EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << "\n" << run.output.substr(0, 2000);
        }
    }
}

}  // namespace
