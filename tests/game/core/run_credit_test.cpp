// The coins of a run that never reached its game over: the app went to the background and was ended
// there, paid for a continue, or closed mid-run. They are kept in a record of their own and credited
// exactly once, whatever happens next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/log.h"
#include "game/core/run_fixture.h"
#include "market/RunCredit.h"
#include "support/game_process.h"

using run_test::RunOptions;
using run_test::RunScene;

namespace {

std::filesystem::path recordIn(const testing_support::TempDir& data) {
    return data.path() / Market::RunCredit::kFileName;
}

engine::FrameInput background() {
    engine::FrameInput in;
    in.enteredBackground = in.focusLost = true;
    return in;
}

engine::FrameInput foreground() {
    engine::FrameInput in;
    in.enteredForeground = true;
    return in;
}

// The coin stock a start of the game reads from the folder (after crediting what it finds there).
float stockAtStart(const std::shared_ptr<testing_support::TempDir>& data) {
    RunScene run({}, data);
    return run.coinStock();
}

// What a kill leaves: the files as they were at that moment, whatever the process did after.
struct Snapshot {
    explicit Snapshot(const testing_support::TempDir& data) : folder(data.path()) {
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file()) files[e.path().filename().string()] = testing_support::readFile(e.path());
    }
    void restore() const {
        for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
        for (const auto& [name, text] : files) std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::filesystem::path folder;
    std::map<std::string, std::string> files;
};

// A run on a stock of 20 coins that picks up 4 and goes to the background.
void earnFourAndLeave(RunScene& run) {
    run.withoutTraffic();
    run.frames(30);
    for (int i = 0; i < 4; ++i) run.game().addCoin();
    run.step(background());
}

RunOptions onTwentyCoins() {
    RunOptions options;
    options.coins = 20.0f;
    return options;
}

TEST(RunCredit, ARunEndedInTheBackgroundIsCreditedOnceAtTheNextStarts) {
    auto data = std::make_shared<testing_support::TempDir>();
    std::optional<Snapshot> killed;
    {
        RunScene run(onTwentyCoins(), data);
        earnFourAndLeave(run);
        std::string fault;
        const auto record = Market::RunCredit::parse(testing_support::readFile(recordIn(*data)), fault);
        ASSERT_TRUE(record) << fault;
        EXPECT_EQ(record->coins, 4.0f);
        EXPECT_EQ(record->stock, 20.0f);
        killed.emplace(*data);  // the phone ends the game here
    }
    killed->restore();
    EXPECT_EQ(stockAtStart(data), 24.0f);
    EXPECT_FALSE(std::filesystem::exists(recordIn(*data)));
    EXPECT_EQ(stockAtStart(data), 24.0f) << "never twice";
}

TEST(RunCredit, AResumedRunIsCreditedByItsEndAloneEvenIfAKillLeavesItsRecordBehind) {
    auto data = std::make_shared<testing_support::TempDir>();
    std::optional<Snapshot> inTheBackground;
    {
        RunScene run(onTwentyCoins(), data);
        earnFourAndLeave(run);
        inTheBackground.emplace(*data);
        run.step(foreground());
        run.game().setInGame();
        run.frames(30);
        for (int i = 0; i < 3; ++i) run.game().addCoin();
        run.game().setGameOver();
        EXPECT_FLOAT_EQ(run.coinStock(), 27.0f);
        EXPECT_FALSE(std::filesystem::exists(recordIn(*data))) << "the end is saved: its record goes";
    }
    EXPECT_EQ(stockAtStart(data), 27.0f);
    // A kill between the end's save and the record's removal leaves the end's save beside the old record.
    const std::string save = testing_support::readFile(data->path() / "inventory.json");
    inTheBackground->restore();
    std::ofstream(data->path() / "inventory.json", std::ios::binary) << save;
    EXPECT_EQ(stockAtStart(data), 27.0f);
    EXPECT_FALSE(std::filesystem::exists(recordIn(*data)));
}

TEST(RunCredit, AContinuePaidAndAWindowClosedMidRunKeepWhatTheRunEarnedAndPaid) {
    auto data = std::make_shared<testing_support::TempDir>();
    int price = 0;
    {
        RunOptions options;
        options.coins = 500.0f;
        RunScene run(options, data);
        run.withoutTraffic();
        run.withoutCoins();
        run.seconds(8.0f);
        for (int i = 0; i < 6; ++i) run.game().addCoin();
        price = run.game().getCoinsToContinue();
        ASSERT_GT(price, 6) << "a continue that costs more than the run earned";
        run.game().setContinueCoins();
        EXPECT_TRUE(std::filesystem::exists(recordIn(*data))) << "the price is on disk the moment it is paid";
        run.frames(10);
        for (int i = 0; i < 2; ++i) run.game().addCoin();
        // The window closes here, in the middle of the run.
    }
    EXPECT_EQ(stockAtStart(data), 500.0f + 8.0f - static_cast<float>(price));
    EXPECT_EQ(stockAtStart(data), 500.0f + 8.0f - static_cast<float>(price));
}

TEST(RunCredit, ARecordThatCannotBeReadIsKeptAsideAndCreditsNothing) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"Key\": "},
        {"another file's stamp", R"({"Key":"TARMIRO-INVENTORY-1","Stock":"20","Coins":"5"})"},
        {"coins that are no number", R"({"Key":"TARMIRO-RUN-CREDIT-1","Stock":"20","Coins":"many"})"},
        {"too big", std::string(Market::RunCredit::kMaxFileBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        auto data = std::make_shared<testing_support::TempDir>();
        { RunScene run(onTwentyCoins(), data); }
        std::ofstream(recordIn(*data), std::ios::binary) << c.text;
        engine::LogCapture log;
        EXPECT_EQ(stockAtStart(data), 20.0f) << c.what;
        EXPECT_TRUE(log.contains("is not applied")) << c.what;
        bool aside = false;
        for (const auto& e : std::filesystem::directory_iterator(data->path()))
            aside |= e.path().filename().string().rfind("run-credit.json.unreadable-", 0) == 0;
        EXPECT_TRUE(aside) << c.what;
    }
}

}  // namespace
