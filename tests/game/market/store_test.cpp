/*
 * Runs the store end to end: a test starts a game through the fixture, works on the live Store
 * with its tickets and coin, then compares what is in memory with the inventory file in the data
 * folder. A second startGame() in the same test plays the next launch and reads whatever file the
 * first one left. Files and folder sources therefore have to be in place before the launch that
 * should see them, and a log capture has to be open before the step whose messages it checks.
 */
#include <set>

#include "engine/log.h"
#include "game/market/store_fixture.h"
#include "market/SaveFile.h"
#include "support/file_size_limit.h"

using namespace Market;
using engine::Json;

using StoreTest = StoreFixture;
using testing_support::FileSizeLimit;

// One set collects the ids of skaters and upgrades alike, so an id shared across the two kinds
// fails too. The save keys its tickets by id, and two equal ids would land on one entry.
TEST_F(StoreTest, TheAuthoredCatalogueMeetsWhatTheGameExpects) {
    Store& store = startGame();
    EXPECT_EQ(store.Coins(), 0.0f);
    ASSERT_NE(store.FindCoin(), nullptr);
    EXPECT_EQ(store.FindCurrency("coin"), store.FindCoin());
    std::set<std::string> ids;
    for (int type = 0; type <= 5; ++type) {
        TicketSkater* t = store.FindSkaterTicket(static_cast<eSkaterType>(type));
        ASSERT_NE(t, nullptr) << type;
        EXPECT_TRUE(ids.insert(t->Id()).second) << t->Id();
        // Only type 0 is owned on a first launch; types 1 to 5 have to be bought.
        EXPECT_EQ(t->IsBought(), type == 0) << type;
        // A good run brings 100 to 200 coins: the first skater to buy takes a few of them.
        if (type == 1) {
            EXPECT_LE(t->getPrice(), 1000);
        }
    }
    EXPECT_TRUE(store.IsEquipped(store.FindSkaterTicket(eSkaterType::skater0)));
    EXPECT_EQ(store.FindSkaterTicket(eSkaterType::skaterBlocked), nullptr);
    for (const char* id : {"iman", "multiplicador"}) {
        TicketPowerUpUpgrade* t = store.FindPowerUpUpgradeTicket(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_TRUE(ids.insert(t->Id()).second) << id;
        EXPECT_EQ(t->Quantity(), 0.0f) << id;
        // Starting from 0 makes the price at level 0 prove itself positive, and EXPECT_GT then
        // asks for a strict rise at each of the five levels.
        int previous = 0;
        for (int level = 0; level < 5; ++level) {
            // An upgrade's quantity is its level, and the price follows it. Setting it directly
            // avoids going through Give or a purchase.
            t->setQuantity(static_cast<float>(level));
            EXPECT_GT(t->Price(), previous) << id << " level " << level;
            previous = t->Price();
        }
        t->setQuantity(5.0f);
        EXPECT_EQ(t->Price(), 0) << id;  // the top level has no next price
    }
}

// An id has to match in letter case, so "s2" finds nothing although "S2" exists. The typed lookup
// also filters by kind: "iman" exists but is no TicketSkater, so that lookup gives null, while
// asking for the base Ticket accepts it.
TEST_F(StoreTest, LookupsMatchIdsExactlyAndByKind) {
    Store& store = startGame();
    EXPECT_EQ(store.FindTicket("S2"), store.FindSkaterTicket(eSkaterType::skater2));
    EXPECT_EQ(store.FindTicket("s2"), nullptr);
    EXPECT_EQ(store.FindTicket("nothing"), nullptr);
    EXPECT_EQ(store.FindTicket<TicketSkater>("S2"), store.FindSkaterTicket(eSkaterType::skater2));
    EXPECT_EQ(store.FindTicket<TicketSkater>("iman"), nullptr);
    EXPECT_EQ(store.FindTicket<TicketPowerUpUpgrade>("iman"), store.FindPowerUpUpgradeTicket("iman"));
    EXPECT_EQ(store.FindTicket<Ticket>("iman"), store.FindPowerUpUpgradeTicket("iman"));
    EXPECT_EQ(store.FindPowerUpUpgradeTicket("Iman"), nullptr);
    EXPECT_EQ(store.FindCurrency("gem"), nullptr);
}

// The checks share one store and build on each other: the two units of iman given near the top are
// what allow it to be equipped near the end.
TEST_F(StoreTest, InventoryRulesRefuseNullsZeroesAndShortStocks) {
    Store& store = startGame();
    Currency* coin = store.FindCoin();
    Ticket* iman = store.FindPowerUpUpgradeTicket("iman");
    Ticket* skater = store.FindSkaterTicket(eSkaterType::skater0);

    EXPECT_FALSE(store.Give("iman", 0.0f));
    EXPECT_EQ(iman->Quantity(), 0.0f);
    // A currency accepts a gift of zero, while a ticket refuses it, as the iman check above shows.
    EXPECT_TRUE(store.Give("coin", 0.0f));
    EXPECT_TRUE(store.Give("iman", 2.0f));
    EXPECT_EQ(iman->Quantity(), 2.0f);
    EXPECT_FALSE(store.Give("gem", 1.0f));
    // A bare nullptr would fit both pointer overloads, so the cast picks the one under test.
    EXPECT_FALSE(store.Give(static_cast<Ticket*>(nullptr), 1.0f));
    EXPECT_FALSE(store.Give(static_cast<Currency*>(nullptr), 1.0f));

    // The skater's quantity is 1. Taking 2 asks for more than there is and taking 0 is refused as
    // well; neither attempt may change the quantity.
    EXPECT_FALSE(store.Take(skater, 2.0f));
    EXPECT_FALSE(store.Take(skater, 0.0f));
    EXPECT_EQ(skater->Quantity(), 1.0f);

    coin->setStock(5.0f);
    // The comparison includes the exact amount: a stock of 5 is enough for 5, and Take may bring
    // it down to 0. The 4.5 further down shows that a stock is not rounded up to meet the amount.
    EXPECT_TRUE(store.Enough(coin, 5.0f));
    EXPECT_TRUE(store.Take(coin, 5.0f));
    EXPECT_EQ(coin->Stock(), 0.0f);
    EXPECT_FALSE(store.Take(coin, 0.5f));
    coin->setStock(4.5f);
    EXPECT_FALSE(store.Enough(coin, 5.0f));
    EXPECT_FALSE(store.Enough(nullptr, 0.0f));

    // Equipping needs ownership, and skater4 still has quantity 0. Unequip succeeds only on a
    // ticket that is equipped at that moment, so its second call on iman returns false.
    Ticket* unowned = store.FindSkaterTicket(eSkaterType::skater4);
    EXPECT_FALSE(store.Equip(unowned));
    EXPECT_FALSE(store.Unequip(unowned));
    EXPECT_TRUE(store.Equip(iman));
    EXPECT_TRUE(store.IsEquipped(iman));
    EXPECT_TRUE(store.Unequip(iman));
    EXPECT_FALSE(store.Unequip(iman));
    EXPECT_FALSE(store.IsEquipped(nullptr));
}

TEST_F(StoreTest, TheFirstCoinsOfAFirstLaunchWriteTheWholeInventory) {
    Store& store = startGame();
    // Starting a game must not write by itself; the file read below can then come only from
    // GiveCoins.
    ASSERT_FALSE(std::filesystem::exists(savePath()));
    store.GiveCoins(150.0f);
    const Json saved = savedFile();
    EXPECT_EQ(saved["Key"], "TARMIRO-INVENTORY-1");
    EXPECT_EQ(saved["Reward Date"], store.RewardDate().toText());
    // Comparing the dumped text pins the kinds as well as the values: numbers and flags are stored
    // as strings, such as "150" and "True".
    EXPECT_EQ(saved["Currencies"].dump(), R"({"coin":{"Stock":"150"}})");
    std::vector<std::string> ids;
    for (const auto& [id, node] : saved["Tickets"].items()) ids.push_back(id);
    // Tickets nobody has touched are written too, so the first save already lists all eight ids.
    // Comparing vectors also fixes their order.
    EXPECT_EQ(ids, (std::vector<std::string>{"S0", "S1", "S2", "S3", "S4", "S5", "iman", "multiplicador"}));
    // A skater's entry carries a "Skater" member with its type; the entry of an upgrade has none.
    EXPECT_EQ(saved["Tickets"]["S0"].dump(), R"({"Equipped":"True","Quantity":"1","Skater":"0"})");
    EXPECT_EQ(saved["Tickets"]["iman"].dump(), R"({"Equipped":"False","Quantity":"0"})");

    // A negative gift is accepted and lowers the stock: 150 - 20 = 130, saved at once.
    store.GiveCoins(-20.0f);
    EXPECT_EQ(store.Coins(), 130.0f);
    EXPECT_EQ(savedFile()["Currencies"]["coin"]["Stock"], "130");
    store.TakeCoins(200.0f);  // no check against the stock
    // 130 - 200 gives -70, and the file keeps the sign. Take on the coin refuses such a shortfall
    // instead.
    EXPECT_EQ(savedFile()["Currencies"]["coin"]["Stock"], "-70");
}

TEST_F(StoreTest, TheNextLaunchAddsSavedQuantitiesToTheCatalogue) {
    Store& first = startGame();
    first.GiveCoins(300.0f);
    first.Give("iman", 2.0f);
    first.Give("S4", 1.0f);
    // The order matters: S4 has to be given first, because Equip refuses a ticket that is not
    // owned.
    first.Equip(first.FindTicket("S4"));
    first.Save();
    // The date is copied before the second launch, after which nothing here goes through `first`.
    const LocalDateTime savedDate = first.RewardDate();

    Store& second = startGame();
    EXPECT_EQ(second.Coins(), 300.0f);
    // The saved 2 is added to the catalogue's 0.
    EXPECT_EQ(second.FindPowerUpUpgradeTicket("iman")->Quantity(), 2.0f);
    EXPECT_TRUE(second.IsEquipped(second.FindTicket("S4")));
    // The first skater's catalogue quantity is granted again at every launch; it stays owned.
    EXPECT_EQ(second.FindTicket("S0")->Quantity(), 2.0f);
    EXPECT_EQ(second.RewardDate(), savedDate);
}

TEST_F(StoreTest, ResetClearsQuantitiesAndCoinsButKeepsEquippedFlags) {
    Store& store = startGame();
    store.GiveCoins(500.0f);
    store.Give("multiplicador", 3.0f);
    store.resetStore();
    EXPECT_EQ(store.Coins(), 0.0f);
    // Reset goes to zero and not back to the catalogue, so even S0, which starts with 1, ends
    // without any.
    for (const char* id : {"S0", "S1", "S5", "iman", "multiplicador"})
        EXPECT_EQ(store.FindTicket(id)->Quantity(), 0.0f) << id;
    // The flag itself is still set, as the saved "True" below shows, but a ticket with quantity 0
    // does not count as equipped.
    EXPECT_FALSE(store.IsEquipped(store.FindTicket("S0")));
    // No Save is called here: resetStore has to write the zeroes itself, over the 500 coins saved
    // earlier.
    const Json saved = savedFile();
    EXPECT_EQ(saved["Currencies"]["coin"]["Stock"], "0");
    EXPECT_EQ(saved["Tickets"]["S0"]["Equipped"], "True");
    EXPECT_EQ(saved["Tickets"]["S0"]["Quantity"], "0");
    EXPECT_EQ(saved["Tickets"]["multiplicador"]["Quantity"], "0");
}

TEST_F(StoreTest, ASecondStoreDestroysItselfAndTheFirstSurvivesSceneChanges) {
    Store& store = startGame();
    // The 42 coins mark the first store, so the end of the test can tell it from a fresh one.
    store.setCoins(42.0f);
    game->world.instantiate(engine::TemplateRef{"Store"});
    // The count is taken after a frame, which gives the second store the chance to remove itself.
    game->world.step(1.0f / 60);
    EXPECT_EQ(game->world.findObjectsOfType<Store>().size(), 1u);
    game->world.loadSceneNow("SceneStartup");  // the start-up scene again brings another store
    game->world.step(1.0f / 60);
    EXPECT_EQ(game->world.findObjectsOfType<Store>().size(), 1u);
    // A count of one would also hold if the newcomer had replaced the first store; the pointer and
    // the coins rule that out.
    EXPECT_EQ(Store::Instance(), &store);
    EXPECT_EQ(store.Coins(), 42.0f);
}

// Here no start-up scene brings the store: creating the persistent objects has to be enough to
// make and initialise one.
TEST_F(StoreTest, AStoreExistsWhenASceneIsStartedDirectly) {
    startWorld().createPersistentObjects();
    ASSERT_NE(Store::Instance(), nullptr);
    EXPECT_TRUE(Store::Instance()->Initialized());
}

TEST_F(StoreTest, TheGamesOwnFileComesFirstThenTheSearchFoldersInOrder) {
    Market::Store::setOldPersistentFolderSource([this] { return (dataDir / "old").string(); });
    // Each of the three files holds a different stock, so the coin count tells which one was read.
    writeFile(dataDir / legacyFolder(3) / "inventory.json", saveText("333"));
    writeFile(dataDir / "inventory.json", saveText("777"));
    writeFile(dataDir / "old" / "inventory.json", saveText("888"));
    {
        // The block ends the first log capture before the second launch opens its own.
        engine::LogCapture log;
        Store& store = startGame();

        ASSERT_EQ(store.Locations().size(), 8u);
        for (int i = 1; i <= 6; ++i) {
            // The legacy folders are numbered from 1 and the list from 0. Their paths end in a
            // slash, while the two entries after them have none, and the comparison is on exact
            // text.
            EXPECT_EQ(store.Locations()[i - 1].Path(), (dataDir / legacyFolder(i)).string() + "/") << i;
            EXPECT_EQ(store.Locations()[i - 1].Source(), Store::LocationSource::External) << i;
        }
        // The data folder is only seventh in the list, yet its file wins over the one in legacy
        // folder 3: the list order decides only when the game's own file is absent.
        EXPECT_EQ(store.Locations()[6].Path(), dataDir.string());
        EXPECT_EQ(store.Locations()[7].Path(), (dataDir / "old").string());
        EXPECT_EQ(store.Locations()[7].Source(), Store::LocationSource::Internal);
        // Once the game has saved, its own file is the player's progress.
        EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "TMRO: Store - Read from path: " + savePath()));
        EXPECT_EQ(store.Coins(), 777.0f);
    }

    // Without it, the first search folder holding a file is read.
    std::filesystem::remove(savePath());
    // Folders 1 and 2 hold no file, so the search stops at folder 3 and never gets to the 888 in
    // the older private folder.
    engine::LogCapture log;
    Store& store = startGame();
    const std::string legacyFile = (dataDir / legacyFolder(3) / "inventory.json").string();
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "TMRO: Store - Read from path: " + legacyFile));
    EXPECT_EQ(store.Coins(), 333.0f);

    // The next save goes to the data folder; the legacy file stays as it was.
    store.GiveCoins(1.0f);
    // 333 read from the legacy file plus 1 makes 334, written to the data folder.
    EXPECT_EQ(savedFile()["Currencies"]["coin"]["Stock"], "334");
    EXPECT_EQ(readText(legacyFile), saveText("333"));
}

TEST_F(StoreTest, TheOlderPrivateFolderIsReadLast) {
    Market::Store::setOldPersistentFolderSource([this] { return (dataDir / "old").string(); });
    // This is the only file around, so the seven locations before this folder have nothing to
    // offer. The second argument sets the quantity of iman checked below.
    writeFile(dataDir / "old" / "inventory.json", saveText("888", "2"));
    Store& store = startGame();
    EXPECT_EQ(store.Coins(), 888.0f);
    EXPECT_EQ(store.FindPowerUpUpgradeTicket("iman")->Quantity(), 2.0f);
}

// Having no save is an ordinary first launch: it is logged as information, and no file is created
// until something is saved.
TEST_F(StoreTest, NoFileLeavesTheCatalogue) {
    engine::LogCapture log;
    Store& store = startGame();
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "TMRO: Store - Read from path: EMPTY!"));
    EXPECT_EQ(store.Coins(), 0.0f);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(StoreTest, AFileThatIsNotOursOrNotWholeLeavesTheCatalogueAndIsReplacedAtTheNextSave) {
    // The stamp or the form of the text makes each case unusable. The last one has the right
    // stamp, a readable stock and balanced brackets, so its nesting of 100000 levels alone has to
    // get it refused. Several cases offer 900 coins, which would show up if part of a rejected
    // file were applied.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"foreign stamp", R"({"Key":"OTHER","Currencies":{"coin":{"Stock":"900"}}})"},
        {"no stamp", R"({"Currencies":{"coin":{"Stock":"900"}}})"},
        {"empty", ""},
        {"not JSON", "\x01\x02 garbage {"},
        {"torn", saveText("900").substr(0, 60)},
        {"array root", "[1,2,3]"},
        {"deep", std::string(R"({"Key":"TARMIRO-INVENTORY-1","Currencies":{"coin":{"Stock":"900"}},"x":)") +
                     std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& c : cases) {
        writeFile(savePath(), c.text);
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        engine::LogCapture log;
        Store& store = startGame();
        EXPECT_TRUE(log.contains("TMRO: Store - Nothing applied from " + savePath())) << c.what;
        EXPECT_EQ(store.Coins(), 0.0f) << c.what;
        EXPECT_EQ(store.FindTicket("S1")->Quantity(), 0.0f) << c.what;
        store.GiveCoins(5.0f);  // still usable, and the save replaces the file
        EXPECT_EQ(savedFile()["Currencies"]["coin"]["Stock"], "5") << c.what;
    }
}

TEST_F(StoreTest, AMemberOfAnotherKindCostsOnlyThatMember) {
    // The coins come out as 900 in each case, since the damage stays with the one member. A stock
    // stored as a JSON number still gives its value but is reported like the others.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"number stock", R"({"Key":"TARMIRO-INVENTORY-1","Currencies":{"coin":{"Stock":900}}})"},
        {"tickets array", R"({"Key":"TARMIRO-INVENTORY-1","Currencies":{"coin":{"Stock":"900"}},"Tickets":[]})"},
        {"ticket string",
         R"({"Key":"TARMIRO-INVENTORY-1","Currencies":{"coin":{"Stock":"900"}},"Tickets":{"S1":"1"}})"},
        {"date number", R"({"Key":"TARMIRO-INVENTORY-1","Reward Date":5,"Currencies":{"coin":{"Stock":"900"}}})"},
    };
    for (const auto& c : cases) {
        writeFile(savePath(), c.text);
        engine::LogCapture log;
        Store& store = startGame();
        EXPECT_EQ(store.Coins(), 900.0f) << c.what;
        EXPECT_EQ(store.FindTicket("S1")->Quantity(), 0.0f) << c.what;
        EXPECT_TRUE(log.contains("TMRO: Store - Some members of " + savePath() + " cannot be read")) << c.what;
    }
}

TEST_F(StoreTest, UnreadableValuesAndDatesReadAsDefaultsWithAWarning) {
    // 1e39 is beyond the largest float, about 3.4e38, so the stock reads as 0. The good quantity
    // of 3 has to survive next to the bad values and next to "ghost", an id the catalogue does not
    // have.
    writeFile(savePath(), R"({"Key":"TARMIRO-INVENTORY-1","Reward Date":"yesterday",)"
                          R"("Currencies":{"coin":{"Stock":"1e39"}},)"
                          R"("Tickets":{"iman":{"Quantity":"NaN"},"multiplicador":{"Quantity":"3"},"ghost":{}}})");
    engine::LogCapture log;
    Store& store = startGame();
    EXPECT_EQ(store.Coins(), 0.0f);
    EXPECT_EQ(store.FindPowerUpUpgradeTicket("iman")->Quantity(), 0.0f);
    EXPECT_EQ(store.FindPowerUpUpgradeTicket("multiplicador")->Quantity(), 3.0f);
    EXPECT_TRUE(log.contains("\"Stock\" is not a finite number"));
    EXPECT_TRUE(log.contains("\"Quantity\" is not a finite number"));
    EXPECT_TRUE(log.contains("The reward date cannot be read"));
}

TEST_F(StoreTest, AnInterruptedSaveLeavesTheOldFileReadable) {
    writeFile(savePath(), saveText("120"));
    // This is what a save cut off in the middle leaves behind. It must not be read at launch, so
    // the 120 comes from the real file, and the next save has to clear it away.
    writeFile(savePath() + ".tmp", R"({"Key":"TARMIRO-INVENTORY-1","Currencies":{"coin":{"Sto)");
    Store& store = startGame();
    EXPECT_EQ(store.Coins(), 120.0f);
    store.GiveCoins(30.0f);
    EXPECT_EQ(savedFile()["Currencies"]["coin"]["Stock"], "150");
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".tmp"));
}

TEST_F(StoreTest, AFailedWriteKeepsTheOldFileAndTheGameGoesOn) {
    writeFile(savePath(), saveText("120"));
    Store& store = startGame();
    engine::LogCapture log;
    {
        // Files may not grow past a few bytes, as on a full disk: the new file cannot be written.
        FileSizeLimit limit(16);
        store.GiveCoins(30.0f);
    }
    EXPECT_TRUE(log.contains("Save to path failed"));
    // A failed save is not rolled back in memory: the game goes on with 120 + 30 = 150, while the
    // file keeps its old text to the last byte.
    EXPECT_EQ(store.Coins(), 150.0f);
    EXPECT_EQ(readText(savePath()), saveText("120"));
}
