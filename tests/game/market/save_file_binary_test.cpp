// The save file and the preferences as a player meets them: the game binary started headless on a
// data folder that holds files from earlier sessions, earlier releases or a damaged disk, and what it
// reads, plays and leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/scene_dump.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The "Key" value a save must carry to be accepted; the tests below also write files with another
// one to see them refused.
const std::string kStamp = "TARMIRO-INVENTORY-1";

// The index counts from 1 to 6. The path is relative to the test folder and ends in a slash, so a
// file name can be appended directly.
std::string legacyFolder(int index) {
    static const char* kCards[] = {"ext_card", "external_sd", "ext_sd", "external", "extSdCard", "externalSdCard"};
    return std::string("data/legacy/mnt/") + kCards[index - 1] + "/Android/data/com.quovalent.lanerush/files/";
}

// Both arguments go in as raw JSON, so the caller supplies any quotes: R"("100")" stores a text,
// while [500] stores an array.
std::string saveWith(const std::string& coins, const std::string& tickets = "{}") {
    return R"({"Key":")" + kStamp + R"(","Reward Date":"2026-03-05 17:04:09","Currencies":{"coin":{"Stock":)" + coins +
           R"(}},"Tickets":)" + tickets + "}";
}

// Runs the real binary to its end for each launch, so one launch can affect the next only through
// the files in the data folder. Tests put files there, call play() or launchCoins(), then look at
// the dump, the log or the folder.
class SaveFileBinary : public ::testing::Test {
protected:
    std::string data() const { return dir.str() + "/data"; }
    std::string savePath() const { return data() + "/inventory.json"; }

    // Plays `frames` frames from `scene` and returns the scene as it stood at the last one.
    nlohmann::json play(const std::string& scene, int frames, const std::string& extra = "") {
        const std::string dump = dir.str() + "/dump.json";
        // An earlier run's dump must go first, or a launch that wrote none would be judged by the
        // old scene.
        std::filesystem::remove(dump);
        last = testing_support::runGame("--headless --scene " + scene + " --frames " + std::to_string(frames) +
                                            " --dump " + std::to_string(frames) + "=" + dump + " --data-dir " + data() +
                                            " " + extra,
                                        dir.str() + "/log.txt");
        EXPECT_EQ(last.status, 0) << last.output;
        // With exceptions off, a missing or broken dump gives a discarded value instead of a
        // throw, and the caller's own checks then fail.
        return nlohmann::json::parse(testing_support::readFile(dump), nullptr, false);
    }

    // The coins the store holds after reading the data folder at launch.
    double launchCoins() {
        const nlohmann::json dump = play("SceneMainMenu", 1);
        const nlohmann::json* store = testing_support::findComponentInDump(dump, "Store");
        // -1 means the scene had no store, which keeps that failure apart from the 0 coins of a
        // launch that read no save.
        if (!store) return -1;
        return (*store)["m_currencies"][0]["m_stock"].get<double>();
    }

    // Gives a discarded value when the file is absent or not JSON, so callers test is_object()
    // before trusting the members.
    nlohmann::json savedFile() const {
        return nlohmann::json::parse(testing_support::readFile(savePath()), nullptr, false);
    }

    // Matches names that begin with the prefix. The data folder must exist, because the directory
    // iterator throws otherwise.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data()))
            if (e.path().filename().string().rfind("inventory.json.unreadable-", 0) == 0)
                names.push_back(e.path().filename().string());
        return names;
    }

    TempDir dir;
    // Holds the status and output of the latest play() only; the next launch overwrites it.
    testing_support::GameRun last;
};

TEST_F(SaveFileBinary, TheGamesOwnSaveIsReadBeforeEarlierReleasesFoldersAndBadFilesHideNothing) {
    // The coin amounts identify the file that was read. In the third case folders 1 to 3 hold an
    // empty file, broken JSON and a foreign stamp with 9 coins, so 250 can come only from folder
    // 5.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // path under the test folder, text
        double coins;
    } cases[] = {
        {"a legacy file alone is read", {{legacyFolder(1) + "inventory.json", saveWith(R"("100")")}}, 100},
        {"once the game has saved, its own file is read",
         {{legacyFolder(1) + "inventory.json", saveWith(R"("100")")}, {"data/inventory.json", saveWith(R"("168")")}},
         168},
        {"unusable files in earlier folders hide no good one",
         {{legacyFolder(1) + "inventory.json", ""},
          {legacyFolder(2) + "inventory.json", "not json {"},
          {legacyFolder(3) + "inventory.json", R"({"Key":"ANOTHER-GAME","Currencies":{"coin":{"Stock":"9"}}})"},
          {legacyFolder(5) + "inventory.json", saveWith(R"("250")")}},
         250},
        {"an unusable own file leaves the legacy one to be read",
         {{"data/inventory.json", "{\"Key\":"}, {legacyFolder(4) + "inventory.json", saveWith(R"("75")")}},
         75},
    };
    for (const auto& c : cases) {
        // Files left by the previous case would otherwise still be found and could supply the
        // coins.
        std::filesystem::remove_all(dir.path() / "data");
        for (const auto& [path, text] : c.files) dir.write(path, text);
        EXPECT_EQ(launchCoins(), c.coins) << c.what << "\n" << last.output;
    }
}

TEST_F(SaveFileBinary, ProgressPlayedAfterALegacyLaunchIsKeptAtTheNextLaunch) {
    dir.write(legacyFolder(1) + "inventory.json", saveWith(R"("100")"));
    // The bot at its weakest falls soon: the run ends, its coins are given and the store saves.
    play("SceneIngame", 1800, "--autoplay --bot-skill 0");
    const nlohmann::json saved = savedFile();
    ASSERT_TRUE(saved.is_object()) << last.output;
    const double afterFirstSession = std::stod(saved["Currencies"]["coin"]["Stock"].get<std::string>());
    // Buy a skater in the file as a later session would have: the next launch must keep it.
    nlohmann::json later = saved;
    // The extra 93 makes the total differ from what the first session left: after a session ending
    // on 130, the file says "223" and the launch must show 223. The stock is written back as text,
    // as the game stores it.
    later["Currencies"]["coin"]["Stock"] = std::to_string(static_cast<int>(afterFirstSession) + 93);
    dir.write("data/inventory.json", later.dump());
    EXPECT_EQ(launchCoins(), afterFirstSession + 93);
    EXPECT_EQ(testing_support::readFile(dir.str() + "/" + legacyFolder(1) + "inventory.json"), saveWith(R"("100")"))
        << "the legacy file stays where it was, as it was";
}

TEST_F(SaveFileBinary, AMemberOfTheWrongKindCostsThatMemberOnly) {
    // Numbers where the game writes texts, a date that is a number, a record that is not an object.
    dir.write("data/inventory.json",
              R"({"Key":")" + kStamp +
                  R"(","Reward Date":20260305,"Currencies":{"coin":{"Stock":3338}},)"
                  R"("Tickets":{"S1":{"Equipped":true,"Quantity":1,"Skater":1},"S2":"bought","iman":{"Quantity":[3]},)"
                  R"("multiplicador":{"Quantity":"2"}}})");
    const nlohmann::json dump = play("SceneMainMenu", 1);
    const nlohmann::json* store = testing_support::findComponentInDump(dump, "Store");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ((*store)["m_currencies"][0]["m_stock"], 3338.0);
    // An id that is not found gives a null value, so the comparisons below fail as ordinary
    // expectations.
    const auto ticket = [&](const char* section, const std::string& id) {
        for (const auto& t : (*store)[section])
            if (t["m_id"] == id) return t;
        return nlohmann::json();
    };
    // Plain numbers and booleans are taken for S1, while S2's text record and iman's array count
    // as nothing held. The multiplicador after them is still read, so one bad member does not stop
    // the rest.
    EXPECT_EQ(ticket("m_skaters", "S1")["m_quantity"], 1.0);
    EXPECT_EQ(ticket("m_skaters", "S1")["m_equipped"], true);
    EXPECT_EQ(ticket("m_skaters", "S2")["m_quantity"], 0.0);
    EXPECT_EQ(ticket("m_powerUps", "iman")["m_quantity"], 0.0);
    EXPECT_EQ(ticket("m_powerUps", "multiplicador")["m_quantity"], 2.0);
}

TEST_F(SaveFileBinary, StoredNumbersBeyondTheirRangeAreHeldInsideIt) {
    // Coins are held between 0 and 2147483647, the largest 32-bit int, and the level between 0 and
    // 5. A fraction is cut, not rounded: "2.9" becomes level 2.
    const struct {
        const char* stock;
        const char* level;
        double coinsInRun;
        double multiplierLevel;
    } cases[] = {
        {R"("3e9")", R"("1e30")", 2147483647.0, 5},
        {R"("1e20")", R"("-7")", 2147483647.0, 0},
        {R"("-50")", R"("2.9")", 0, 2},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.path() / "data");
        dir.write("data/inventory.json",
                  saveWith(c.stock, std::string(R"({"multiplicador":{"Quantity":)") + c.level + "}}"));
        const nlohmann::json dump = play("SceneIngame", 2);
        const nlohmann::json* game = testing_support::findComponentInDump(dump, "Game");
        ASSERT_NE(game, nullptr) << last.output;
        EXPECT_EQ((*game)["_coinsStore"].get<double>(), c.coinsInRun) << c.stock;
        // The increment is taken from the dump, so the check holds whatever its value: with an
        // increment of 1, level 5 gives a multiplier of 6.
        const double increment = (*game)["_multiplierLevelIncrement"].get<double>();
        EXPECT_EQ((*game)["_multiplier"].get<double>(), c.multiplierLevel * increment + 1) << c.level;
    }
}

TEST_F(SaveFileBinary, AFileThatCannotBeReadIsKeptAsideBeforeTheFirstSaveReplacesIt) {
    // The "wrong types" file has the right stamp and is valid JSON, yet it is kept too, since its
    // coins would be lost in the next save. The "too big" one gets its padding member just after
    // the opening brace, so only its size is wrong.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"corrupt", "{\"Key\":\"" + kStamp + "\",\"Curr"},
        {"foreign stamp", R"({"Key":"ANOTHER-GAME","Currencies":{"coin":{"Stock":"500"}}})"},
        {"wrong types", saveWith("[500]")},
        {"too big", saveWith(R"("500")").insert(1, R"("padding":")" + std::string(1100000, 'x') + R"(",)")},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.path() / "data");
        dir.write("data/inventory.json", c.text);
        // The run has to end within these frames, because it is the save at its end that moves the
        // old file aside.
        play("SceneIngame", 1800, "--autoplay --bot-skill 0");
        const std::vector<std::string> aside = keptAside();
        ASSERT_EQ(aside.size(), 1u) << c.what << "\n" << last.output;
        EXPECT_EQ(testing_support::readFile(data() + "/" + aside[0]), c.text) << c.what;
        EXPECT_NE(last.output.find("TMRO: Store - The save file that could not be read is kept as " + data() + "/" +
                                   aside[0]),
                  std::string::npos)
            << c.what;
        EXPECT_TRUE(savedFile().is_object()) << c.what;
    }
}

TEST_F(SaveFileBinary, KeptAsideFilesStayFewAndAGoodFileIsNotKept) {
    // Five different damaged files would leave five copies; only three may remain.
    for (int launch = 0; launch < 5; ++launch) {
        dir.write("data/inventory.json", "damaged " + std::to_string(launch));
        play("SceneIngame", 1800, "--autoplay --bot-skill 0");
    }
    EXPECT_EQ(keptAside().size(), 3u);
    // Nothing is written before this run, so the file it finds is the one the fifth run saved.
    play("SceneIngame", 1800, "--autoplay --bot-skill 0");
    EXPECT_EQ(keptAside().size(), 3u) << "the file the game wrote itself is replaced without a copy";
}

TEST_F(SaveFileBinary, AFileFarBiggerThanAnySaveIsRefusedAndManyMembersReadInOnePass) {
    // 20,000 members nobody reads, then the coins: the file is read and its coins applied.
    std::string tickets = "{";
    // A member takes about 30 bytes, so 20,000 of them make roughly 600 KB, under the 1048576-byte
    // limit, while the 60,000 below make about 1.8 MB.
    for (int i = 0; i < 20000; ++i) tickets += "\"extra" + std::to_string(i) + "\":{\"Quantity\":\"1\"},";
    tickets += R"("S1":{"Quantity":"1"}})";
    dir.write("data/inventory.json", saveWith(R"("321")", tickets));
    EXPECT_EQ(launchCoins(), 321);

    // The same beyond the size limit is not read at all.
    std::string huge = "{";
    for (int i = 0; i < 60000; ++i) huge += "\"extra" + std::to_string(i) + "\":{\"Quantity\":\"1\"},";
    huge += R"("S1":{"Quantity":"1"}})";
    dir.write("data/inventory.json", saveWith(R"("321")", huge));
    // The file is refused whole: even the coins near its start are not applied.
    EXPECT_EQ(launchCoins(), 0);
    EXPECT_NE(last.output.find("the file is bigger than 1048576 bytes"), std::string::npos) << last.output;
}

TEST_F(SaveFileBinary, TheSaveNeverFollowsALinkAtATempNameAndStaleTempsGo) {
    dir.write("victim.txt", "precious");
    std::filesystem::create_directories(data());
    // A writer that opened this fixed name would write through the link and destroy victim.txt.
    std::filesystem::create_symlink(dir.path() / "victim.txt", data() + "/inventory.json.tmp");
    // The number after "tmp-" is the writer's process id. This one is above the highest Linux
    // gives out, so no such process runs; the next name uses the test's own id, which is alive
    // throughout.
    const std::string stale = data() + "/inventory.json.tmp-999999999-1-1";  // a writer long gone
    const std::string live = data() + "/inventory.json.tmp-" + std::to_string(::getpid()) + "-1-1";
    dir.write("data/inventory.json.tmp-999999999-1-1", "half");
    dir.write("data/inventory.json.tmp-" + std::to_string(::getpid()) + "-1-1", "being written");
    play("SceneIngame", 1800, "--autoplay --bot-skill 0");
    EXPECT_EQ(testing_support::readFile(dir.str() + "/victim.txt"), "precious");
    EXPECT_TRUE(savedFile().is_object()) << last.output;
    // symlink_status looks at the link itself, so even a dangling link would count as still there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(data() + "/inventory.json.tmp")));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live)) << "a temp of a writer still running is its own";
}

}  // namespace
