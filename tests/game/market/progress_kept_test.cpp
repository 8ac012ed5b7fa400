// When the player's progress cannot reach the disk: the data folder full, or another copy of the game
// keeping its progress there. The player is told on screen, a purchase that could not be saved is
// undone, and nothing saved before is lost.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/text.h"
#include "game/market/store_fixture.h"
#include "platform/ProgressNotice.h"
#include "support/file_size_limit.h"

using namespace Market;
using testing_support::FileSizeLimit;

namespace {

class ProgressKept : public StoreFixture {
protected:
    const std::string& notice() {
        game->world.step(1.0f / 60.0f);
        ProgressNotice* n = ProgressNotice::Instance();
        EXPECT_NE(n, nullptr);
        static const std::string none;
        return n ? n->shown() : none;
    }
    // What the notice's own label draws.
    std::string label() {
        engine::Object* o = game->world.find("ProgressNotice");
        engine::Object* text = o ? o->findChild("Text") : nullptr;
        auto* l = text ? text->getComponent<engine::TextLabel>() : nullptr;
        return l ? l->text() : "<no label>";
    }
};

TEST_F(ProgressKept, APurchaseWhoseSaveFailsIsUndoneAndThePlayerIsToldUntilASaveWorks) {
    const struct {
        const char* what;
        std::function<void(Store&)> buy;
        std::function<float(Store&)> owned;
    } cases[] = {
        {"an upgrade", [](Store& s) { s.buyPowerUp(s.FindPowerUpUpgradeTicket("iman")); },
         [](Store& s) { return s.FindPowerUpUpgradeTicket("iman")->Quantity(); }},
        {"a skater", [](Store& s) { s.buySkater(s.FindSkaterTicket(eSkaterType::skater1)); },
         [](Store& s) { return s.FindSkaterTicket(eSkaterType::skater1)->Quantity(); }},
    };
    for (const auto& c : cases) {
        writeFile(savePath(), saveText("5000"));
        Store& store = startGame();
        EXPECT_EQ(notice(), "") << c.what;
        const float before = c.owned(store);
        engine::LogCapture log;
        {
            FileSizeLimit full(16);  // files cannot grow past a few bytes, as on a full disk
            c.buy(store);
        }
        EXPECT_EQ(store.Coins(), 5000.0f) << c.what << ": the price is back";
        EXPECT_EQ(c.owned(store), before) << c.what << ": not bought";
        EXPECT_TRUE(log.contains("is undone: it could not be saved")) << c.what;
        EXPECT_EQ(readText(savePath()), saveText("5000")) << c.what << ": the old save is whole";
        EXPECT_EQ(notice(), "Progress not saved\n(File too large)") << c.what;
        EXPECT_EQ(label(), notice()) << c.what;

        // Room again: the same purchase goes through, is saved, and the line goes.
        c.buy(store);
        EXPECT_GT(c.owned(store), before) << c.what;
        EXPECT_LT(store.Coins(), 5000.0f) << c.what;
        EXPECT_EQ(notice(), "") << c.what;
        EXPECT_EQ(label(), "") << c.what;
    }
}

TEST_F(ProgressKept, AFolderThatRefusesTheFirstWriteIsShownFromTheStart) {
    writeFile(savePath(), saveText("120"));
    FileSizeLimit full(0);
    startGame();
    EXPECT_EQ(notice(), "Progress not saved\n(File too large)");
}

// Another process holds the data folder's lock, as a copy of the game started first does.
class HeldByAnother {
public:
    explicit HeldByAnother(const std::filesystem::path& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(_release), 0);
        _child = ::fork();
        if (_child == 0) {
            const int fd = ::open((folder / engine::Files::kLockFile).c_str(), O_RDWR | O_CREAT, 0644);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const char held = fd >= 0 && ::fcntl(fd, F_SETLK, &whole) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            char done;
            (void)!::read(_release[0], &done, 1);
            ::_exit(0);
        }
        char held = 'n';
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, 'y');
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~HeldByAnother() {
        (void)!::write(_release[1], "x", 1);
        ::waitpid(_child, nullptr, 0);
        ::close(_release[0]);
        ::close(_release[1]);
    }

private:
    pid_t _child = -1;
    int _release[2] = {-1, -1};
};

TEST_F(ProgressKept, ASecondCopyOfTheGameWritesNothingAndSaysSo) {
    writeFile(savePath(), saveText("120", "3"));
    {
        HeldByAnother first(dataDir);
        engine::LogCapture log;
        Store& store = startGame();
        EXPECT_FALSE(game->world.files().holdsDataFolder());
        EXPECT_EQ(store.Coins(), 120.0f) << "it reads what the first copy saved";
        store.GiveCoins(30.0f);
        store.resetStore();
        game->world.preferences().setInt("Sound", 0);
        EXPECT_EQ(notice(), "Open in another window:\nnothing here is saved");
        game.reset();
        EXPECT_EQ(readText(savePath()), saveText("120", "3")) << "the first copy's progress is untouched";
        EXPECT_FALSE(std::filesystem::exists(dataDir / "preferences.json"));
        EXPECT_TRUE(log.contains("another copy of the game"));
    }
    // Once the first copy has gone, the next start keeps its progress as usual.
    Store& store = startGame();
    EXPECT_TRUE(game->world.files().holdsDataFolder());
    store.GiveCoins(1.0f);
    EXPECT_EQ(savedFile()["Currencies"]["coin"]["Stock"], "121");
    EXPECT_EQ(notice(), "");
}

}  // namespace
