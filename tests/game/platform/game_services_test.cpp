/*
 * Tests leaderboard handling in two halves. The first drives the manager against a fake layer that
 * writes down the calls it gets, so a test can tell a request stopped in the manager from one that
 * reached the layer. The second runs the local layer on a scratch folder and often opens a second
 * instance on it, because only that shows what was really written to disk.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/files.h"
#include "platform/GameServicesManager.h"
#include "platform/LocalGameServices.h"
#include "platform_test.h"

namespace platform_test {
namespace {

// Notes every call of the manager into the layer; sign-in and reports succeed as told.
class FakeServices : public GameServices {
public:
    // The list is held by reference, so a test can go on reading and clearing it after the manager
    // has taken ownership of the fake.
    explicit FakeServices(std::vector<std::string>& calls) : _calls(calls) {}
    void Activate() override { _calls.push_back("Activate"); }
    // `signedIn` is set before `done` runs, so code called from it already sees the new state. The
    // answer comes within the call, and `done` must hold a function.
    void Authenticate(std::function<void(bool)> done) override {
        _calls.push_back("Authenticate");
        signedIn = signInSucceeds;
        done(signInSucceeds);
    }
    // The comma operator notes the call first and then returns `signedIn`. A const method may do
    // this because the list is reached through a reference.
    bool IsAuthenticated() const override { return _calls.push_back("IsAuthenticated"), signedIn; }
    void ShowLeaderboardUI() override { _calls.push_back("ShowLeaderboardUI"); }
    void ReportScore(std::int32_t score, const std::string& id, std::function<void(bool)> done) override {
        _calls.push_back("ReportScore " + std::to_string(score) + " " + id);
        done(reportSucceeds);
    }
    bool signInSucceeds = true;
    bool signedIn = false;
    bool reportSucceeds = true;

private:
    std::vector<std::string>& _calls;
};

class GameServicesTest : public PlatformTest {
protected:
    // The raw pointer is taken before the move so that tests can still steer the fake. It is good
    // only while the manager keeps this layer.
    GameServicesTest() : manager(GameServicesManager::GetInstance()) {
        auto f = std::make_unique<FakeServices>(calls);
        services = f.get();
        manager->setServices(std::move(f));
    }
    // Clears the list afterwards, so a test sees only the calls that follow the sign-in.
    void connect(bool succeeds) {
        services->signInSucceeds = succeeds;
        manager->Connect({});
        calls.clear();
    }
    GameServicesManager* manager;
    FakeServices* services = nullptr;
    std::vector<std::string> calls;
};

// The callback hears `true` while `isConnected()` still says `false`: the manager passes the
// result on before storing it. Storing it first would give {true, true} here, and would also
// change what a menu press does in a later test.
TEST_F(GameServicesTest, ConnectReportsTheOutcomeBeforeRememberingIt) {
    std::vector<bool> seenInside;
    manager->Connect([&](bool result) {
        seenInside.push_back(result);
        seenInside.push_back(manager->isConnected());
    });
    EXPECT_EQ(seenInside, (std::vector<bool>{true, false}));
    EXPECT_TRUE(manager->isConnected());
    EXPECT_EQ(calls, (std::vector<std::string>{"Activate", "Authenticate"}));
    EXPECT_TRUE(logged("GameServicesManager", "Connect"));
    EXPECT_TRUE(logged("GameServicesManager", "Connection completed: True"));

    // A failed second attempt must also undo the earlier success, not just leave it standing.
    services->signInSucceeds = false;
    manager->Connect({});
    EXPECT_FALSE(manager->isConnected());
    EXPECT_TRUE(logged("GameServicesManager", "Connection completed: False"));
}

// Ties go to the even neighbour, so 12.5 gives 12 but 13.5 gives 14, and -2.5 gives -2. Other
// values go to the nearest integer, as 2.6 gives 3. 1e12 does not fit 32 bits and is held at the
// largest value.
TEST_F(GameServicesTest, ScoresAreRoundedHalfToEven) {
    connect(true);
    const std::pair<float, std::int32_t> table[] = {
        {12.5f, 12}, {13.5f, 14}, {2.5f, 2},  {3.5f, 4},
        {-2.5f, -2}, {-3.5f, -4}, {0.49f, 0}, {2.6f, 3},
        {-2.6f, -3}, {7.0f, 7},   {0.5f, 0},  {1e12f, std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& [score, submitted] : table) {
        calls.clear();
        manager->reportScore(score, "board");
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"IsAuthenticated", "ReportScore " + std::to_string(submitted) + " board"}))
            << score;
    }
    EXPECT_TRUE(logged("GameServicesManager", "Score reported: True"));
    services->reportSucceeds = false;
    manager->reportScore(1.0f, "board");
    EXPECT_TRUE(logged("GameServicesManager", "Score reported: False"));
}

// Even `IsAuthenticated` is missing from the list, so the manager makes these checks before it
// turns to the layer. The three parts cover never connected, connected but offline, and online
// with a score that has no integer value.
TEST_F(GameServicesTest, NothingReachesTheLayerWhileDisconnectedOrOffline) {
    manager->OpenLeaderboard();
    manager->reportScore(10.0f, "board");
    EXPECT_TRUE(calls.empty());

    connect(true);
    world.platform().setNetworkReachable(false);
    manager->OpenLeaderboard();
    manager->reportScore(10.0f, "board");
    EXPECT_TRUE(calls.empty());

    world.platform().setNetworkReachable(true);
    manager->reportScore(std::numeric_limits<float>::quiet_NaN(), "board");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("refused a score that is not a number"));
}

// Only the fake's flag is cleared, so the manager still believes it is connected and finds out
// when it asks. It then signs in and carries on with the same request, so the player need not
// repeat it. 4.5 arrives as 4 by the tie rule.
TEST_F(GameServicesTest, ASignedOutPlayerIsSignedInAgainBeforeTheLeaderboardOrAScore) {
    connect(true);
    services->signedIn = false;
    manager->OpenLeaderboard();
    EXPECT_EQ(calls, (std::vector<std::string>{"IsAuthenticated", "Activate", "Authenticate", "ShowLeaderboardUI"}));

    calls.clear();
    services->signedIn = false;
    manager->reportScore(4.5f, "board");
    EXPECT_EQ(calls, (std::vector<std::string>{"IsAuthenticated", "Activate", "Authenticate", "ReportScore 4 board"}));

    // When the new sign-in fails, the request is dropped and the manager becomes disconnected. The
    // next press therefore stops before `IsAuthenticated`.
    calls.clear();
    services->signedIn = false;
    services->signInSucceeds = false;
    manager->OpenLeaderboard();
    EXPECT_EQ(calls, (std::vector<std::string>{"IsAuthenticated", "Activate", "Authenticate"}));
    EXPECT_FALSE(manager->isConnected());
    calls.clear();
    manager->OpenLeaderboard();  // disabled until a sign-in succeeds
    EXPECT_TRUE(calls.empty());
}

// In the first press the callback does call `OpenLeaderboard`, but the manager has not stored the
// success yet, so the call ends without reaching the layer. The second press finds it connected
// and takes the direct path.
TEST_F(GameServicesTest, AMenuPressWhileDisconnectedSignsInAndOnlyTheNextPressOpensTheBoard) {
    auto press = [&] {
        if (manager->isConnected()) {
            manager->OpenLeaderboard();
            return;
        }
        manager->Connect([&](bool ok) {
            if (ok) manager->OpenLeaderboard();
        });
    };
    services->signedIn = false;
    press();
    EXPECT_EQ(calls, (std::vector<std::string>{"Activate", "Authenticate"}));
    calls.clear();
    press();
    EXPECT_EQ(calls, (std::vector<std::string>{"IsAuthenticated", "ShowLeaderboardUI"}));
}

class LocalGameServicesTest : public ::testing::Test {
protected:
    // Must stay above `dir`, which is initialised from it.
    testing_support::TempDir scratch;
    std::filesystem::path dir = scratch.path();
    engine::LogCapture log;
};

// The first 5 is refused before sign-in; had it been kept, a second 5 would push the 3 out. Of the
// twelve scores that follow, 2 and 1 fall off the end, while the equal 12s both stay.
TEST_F(LocalGameServicesTest, KeepsTheTenBestScoresOfEachBoardInTheDataFolder) {
    LocalGameServices services(dir.string(), true);
    std::vector<bool> outcomes;
    services.ReportScore(5, "board", [&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});  // not signed in yet
    services.Authenticate({});
    for (int s : {5, 40, 12, 7, 99, 1, 3, 60, 12, 8, 2, 30}) services.ReportScore(s, "board", {});
    services.ReportScore(9, "other", {});

    // A new instance has no scores in memory, so these lists must come from the file.
    LocalGameServices reopened(dir.string(), true);
    EXPECT_EQ(reopened.scores("board"), (std::vector<std::int32_t>{99, 60, 40, 30, 12, 12, 8, 7, 5, 3}));
    EXPECT_EQ(reopened.scores("other"), std::vector<std::int32_t>{9});
    EXPECT_FALSE(std::filesystem::exists(dir / "leaderboards.json.tmp"));
    reopened.ShowLeaderboardUI();
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info,
                                    "Leaderboard board: 1. 99 2. 60 3. 40 4. 30 5. 12 6. 12 7. 8 8. 7 9. 5 10. 3"));
}

TEST_F(LocalGameServicesTest, AFileThatCannotBeReadIsKeptAsideBeforeNewScoresReplaceIt) {
    // With "{}" in front this is valid JSON, an empty object followed by spaces, so its size alone
    // is the ground for refusing it.
    const std::string big(LocalGameServices::cMaxFileBytes + 1, ' ');
    const struct {
        const char* what;
        std::string text;
        const char* warning;
    } cases[] = {
        {"a stray comma", R"({"board": [40, 30,, 20]})", "is not a leaderboard file"},
        {"not an object", "[1, 2]", "is not a leaderboard file"},
        {"too big to be ours", "{}" + big, "is bigger than"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, so the one file found aside belongs to this case.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "leaderboards.json") << c.text;
        LocalGameServices services(dir.string(), true);
        EXPECT_TRUE(services.scores("board").empty()) << c.what;
        EXPECT_TRUE(log.contains(c.warning)) << c.what;
        services.Authenticate({});
        services.ReportScore(3, "board", {});
        EXPECT_EQ(LocalGameServices(dir.string(), true).scores("board"), std::vector<std::int32_t>{3}) << c.what;
        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("leaderboards.json.unreadable-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u) << c.what;
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << c.what << ": kept byte for byte";
    }
}

// Opening a FIFO for reading normally blocks until a writer appears. None ever does here, so a
// plain open would hang the test.
TEST_F(LocalGameServicesTest, AFifoAtTheFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir / "leaderboards.json").c_str(), 0600), 0);
    LocalGameServices services(dir.string(), true);
    services.Authenticate({});
    EXPECT_TRUE(services.scores("board").empty());
    EXPECT_TRUE(log.contains("is not a leaderboard file"));
}

// The 50 comes from the first read. The file is then overwritten with a 1, and that 1 must not
// show up after the next score.
TEST_F(LocalGameServicesTest, TheFileIsReadOnceAndNotAgainAtEveryScore) {
    std::ofstream(dir / "leaderboards.json") << R"({"board": [50]})";
    LocalGameServices services(dir.string(), true);
    services.Authenticate({});
    services.ReportScore(7, "board", {});
    // Whatever the file says now, the game holds its boards: its own scores are all it adds.
    std::ofstream(dir / "leaderboards.json", std::ios::trunc) << R"({"board": [1]})";
    services.ReportScore(9, "board", {});
    EXPECT_EQ(services.scores("board"), (std::vector<std::int32_t>{50, 9, 7}));
}

// `online` is captured by reference, so the second attempt succeeds only if the network is asked
// about at each sign-in. `outcome` starts as true so that a callback that never ran would fail the
// first check.
TEST_F(LocalGameServicesTest, SignInFailsWithoutANetworkAsTheServicesWould) {
    bool online = false;
    LocalGameServices services(dir.string(), true, [&] { return online; });
    bool outcome = true;
    services.Authenticate([&](bool ok) { outcome = ok; });
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(services.IsAuthenticated());
    online = true;
    services.Authenticate([&](bool ok) { outcome = ok; });
    EXPECT_TRUE(outcome);
}

// The second constructor argument alone decides this failure, as no network check is passed in.
TEST_F(LocalGameServicesTest, SignInFailsWhenToldTo) {
    LocalGameServices services(dir.string(), false);
    bool outcome = true;
    services.Authenticate([&](bool ok) { outcome = ok; });
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(services.IsAuthenticated());
}

}  // namespace
}  // namespace platform_test
