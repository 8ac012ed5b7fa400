/*
 * Runs purchases, gifts, packs and combined transactions against the store of a started game and
 * checks both sides of each exchange: the coin stock and the ticket quantity. Excecute reports
 * through its return value and through the Success and Fail events, so the tests subscribe before
 * calling it. Buying through the store also writes the save file, which the tests read back as
 * text values.
 */
#include <limits>
#include <memory>

#include "engine/log.h"
#include "game/market/store_fixture.h"
#include "market/TransactionGift.h"
#include "market/TransactionMultiple.h"
#include "market/TransactionPowerUp.h"
#include "market/TransactionSkater.h"
#include "market/TransactionVirtual.h"
#include "market/TransactionVirtualPack.h"

using namespace Market;

namespace {

// Counts the outcome events of one transaction.
struct Outcomes {
    // The handlers capture this object's address and are not removed here, so it must stay in
    // place and alive for as long as its transaction may run.
    explicit Outcomes(ITransaction& t) {
        t.Success.add([this](ITransaction&) { ++successes; });
        t.Fail.add([this](ITransaction&) { ++failures; });
    }
    int successes = 0;
    int failures = 0;
};

}  // namespace

class TransactionTest : public StoreFixture {
protected:
    // The base set-up has to come first, then the game start, because the coin is looked up in the
    // store that the start returns. Both pointers are borrowed.
    void SetUp() override {
        StoreFixture::SetUp();
        store = &startGame();
        coin = store->FindCoin();
    }
    Store* store = nullptr;
    Currency* coin = nullptr;
};

TEST_F(TransactionTest, ASkaterIsBoughtWithExactlyItsPrice) {
    TicketSkater* skater = store->FindSkaterTicket(eSkaterType::skater3);
    // The limits tested below, 1499 and 1500, only mean something at this price, so the test stops
    // here if the price changes.
    ASSERT_EQ(skater->getPrice(), 1500);

    coin->setStock(1499.0f);
    TransactionSkater short_(skater, coin);
    Outcomes shortOutcome(short_);
    EXPECT_FALSE(short_.Excecute());
    EXPECT_EQ(shortOutcome.failures, 1);
    EXPECT_EQ(shortOutcome.successes, 0);
    // A refused purchase must leave both sides untouched: no coins taken and no ticket granted.
    EXPECT_EQ(coin->Stock(), 1499.0f);
    EXPECT_EQ(skater->Quantity(), 0.0f);

    coin->setStock(1500.0f);
    TransactionSkater exact(skater, coin);
    Outcomes exactOutcome(exact);
    EXPECT_TRUE(exact.Excecute());
    EXPECT_EQ(exactOutcome.successes, 1);
    EXPECT_EQ(coin->Stock(), 0.0f);
    EXPECT_EQ(skater->Quantity(), 1.0f);

    // With ample coins, a lack of money cannot be the cause of the refusal.
    coin->setStock(10000.0f);
    TransactionSkater again(skater, coin);
    Outcomes againOutcome(again);
    EXPECT_FALSE(again.Excecute());  // a skater is bought once
    EXPECT_EQ(againOutcome.failures, 1);
    EXPECT_EQ(coin->Stock(), 10000.0f);
    EXPECT_EQ(skater->Quantity(), 1.0f);
}

TEST_F(TransactionTest, BuySkaterSavesTheInventory) {
    TicketSkater* skater = store->FindSkaterTicket(eSkaterType::skater1);
    // Holding exactly the price leaves nothing over, which is why the saved stock is the text "0".
    coin->setStock(static_cast<float>(skater->getPrice()));
    store->buySkater(skater);
    EXPECT_TRUE(skater->IsBought());
    EXPECT_EQ(savedFile()["Tickets"]["S1"]["Quantity"], "1");
    EXPECT_EQ(savedFile()["Currencies"]["coin"]["Stock"], "0");
}

TEST_F(TransactionTest, AnUpgradeCostsItsCurrentLevelsPriceAndCanBeBoughtAgain) {
    TicketPowerUpUpgrade* iman = store->FindPowerUpUpgradeTicket("iman");
    // The quantity is the upgrade's level and selects its price. Price() must therefore be read
    // before each purchase, since buying raises the level and with it the next price.
    iman->setQuantity(2.0f);
    const int third = iman->Price();
    coin->setStock(10000.0f);
    store->buyPowerUp(iman);
    EXPECT_EQ(iman->Quantity(), 3.0f);
    EXPECT_EQ(coin->Stock(), 10000.0f - static_cast<float>(third));
    const int fourth = iman->Price();
    EXPECT_GT(fourth, third);
    store->buyPowerUp(iman);
    EXPECT_EQ(iman->Quantity(), 4.0f);
    EXPECT_EQ(coin->Stock(), 10000.0f - static_cast<float>(third + fourth));
    EXPECT_EQ(savedFile()["Tickets"]["iman"]["Quantity"], "4");
}

TEST_F(TransactionTest, ZeroQuantityFailsAndZeroPriceIsFree) {
    Ticket* iman = store->FindTicket("iman");
    coin->setStock(100.0f);
    // The false argument allows a ticket to be held more than once, so only the zero quantity can
    // cause this failure.
    TransactionVirtual none(10.0f, 0.0f, iman, coin, false);
    Outcomes noneOutcome(none);
    EXPECT_FALSE(none.Excecute());
    EXPECT_EQ(noneOutcome.failures, 1);
    EXPECT_EQ(coin->Stock(), 100.0f);

    TransactionVirtual free(0.0f, 1.0f, iman, coin, false);
    EXPECT_TRUE(free.Excecute());
    EXPECT_EQ(coin->Stock(), 100.0f);
    EXPECT_EQ(iman->Quantity(), 1.0f);

    // Without a ticket the transaction fails and the coins stay as they were.
    TransactionVirtual noTicket(1.0f, 1.0f, nullptr, coin, true);
    EXPECT_FALSE(noTicket.Excecute());
    EXPECT_EQ(coin->Stock(), 100.0f);
}

TEST_F(TransactionTest, AGiftGrantsForFreeUnlessAlreadyBought) {
    Ticket* skater = store->FindTicket("S5");
    // An empty purse shows that a gift needs no coins; it has no exchange currency at all.
    coin->setStock(0.0f);
    TransactionGift gift(1.0f, skater, true);
    EXPECT_EQ(gift.Price(), 0.0f);
    EXPECT_EQ(gift.Exchange(), nullptr);
    EXPECT_TRUE(gift.Excecute());
    EXPECT_EQ(skater->Quantity(), 1.0f);
    TransactionGift again(1.0f, skater, true);
    Outcomes againOutcome(again);
    EXPECT_FALSE(again.Excecute());
    EXPECT_EQ(againOutcome.failures, 1);
    // Repeats are allowed here, so the failure comes from the zero amount alone.
    TransactionGift nothing(0.0f, store->FindTicket("iman"), false);
    EXPECT_FALSE(nothing.Excecute());
}

TEST_F(TransactionTest, PacksAreBoughtRoundByRoundUntilTheCoinsRunOut) {
    // Each round costs 100 coins and gives 5 back: 250 becomes 155, then 60, and the third round
    // cannot be paid. The two finished rounds are kept although the whole reports failure. The S2
    // entry has amount zero and grants nothing, and the ghost entry does not stop a round.
    TicketPack pack("P", "Pack", "", 0.0f, {{"iman", 1.0f}, {"coin", 5.0f}, {"S2", 0.0f}, {"ghost", 3.0f}});
    coin->setStock(250.0f);
    TransactionVirtualPack packs(100.0f, 3, &pack, coin, false);
    Outcomes outcome(packs);
    EXPECT_FALSE(packs.Excecute());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(pack.Quantity(), 2.0f);
    EXPECT_EQ(store->FindTicket("iman")->Quantity(), 2.0f);
    EXPECT_EQ(store->FindTicket("S2")->Quantity(), 0.0f);
    EXPECT_EQ(coin->Stock(), 250.0f + 2 * 5.0f - 2 * 100.0f);

    // Zero packs means no rounds to run, which counts as success, unlike a zero quantity in a
    // plain transaction.
    TransactionVirtualPack none(100.0f, 0, &pack, coin, false);
    Outcomes noneOutcome(none);
    EXPECT_TRUE(none.Excecute());
    EXPECT_EQ(noneOutcome.successes, 1);

    TransactionVirtualPack once(0.0f, 1, &pack, coin, true);
    EXPECT_FALSE(once.Excecute());  // the pack is already held
}

TEST_F(TransactionTest, APackQuantityIsWholeAndAPackTransactionTakesOnlyPacks) {
    TicketPack pack("P", "Pack", "", 0.0f, {});
    TransactionVirtualPack t(1.0f, 1, &pack, coin, false);
    // The fraction is cut toward zero, so 2.9 becomes 2 and -1.5 becomes -1, not -2. A value too
    // large for an int, such as 1e20, is held at the largest int.
    t.setQuantity(2.9f);
    EXPECT_EQ(t.Quantity(), 2.0f);
    t.setQuantity(-1.5f);
    EXPECT_EQ(t.Quantity(), -1.0f);
    t.setQuantity(1e20f);
    EXPECT_EQ(t.Quantity(), static_cast<float>(std::numeric_limits<int>::max()));
    engine::LogCapture log;
    // A ticket that is not a pack does not leave the former pack in place: the ticket becomes null
    // and the refusal is logged.
    t.setTicket(store->FindTicket("S1"));
    EXPECT_EQ(t.Ticket(), nullptr);
    EXPECT_TRUE(log.contains("not a pack"));
}

TEST_F(TransactionTest, AMultipleTransactionRunsEveryMemberAndFailsForTheFailingOne) {
    coin->setStock(100.0f);
    auto first = std::make_shared<TransactionVirtual>(10.0f, 1.0f, store->FindTicket("iman"), coin, false);
    auto failing = std::make_shared<TransactionVirtual>(1000.0f, 1.0f, store->FindTicket("S1"), coin, false);
    auto third = std::make_shared<TransactionGift>(1.0f, store->FindTicket("multiplicador"), false);
    // The first member takes 10 of the 100 coins, the second cannot pay 1000, and the third still
    // runs. Nothing is rolled back, so 90 coins remain, and the listener hears one failure for the
    // whole group.
    TransactionMultiple all({first, failing, third});
    Outcomes outcome(all);
    EXPECT_FALSE(all.Excecute());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(store->FindTicket("iman")->Quantity(), 1.0f);
    EXPECT_EQ(store->FindTicket("S1")->Quantity(), 0.0f);
    EXPECT_EQ(store->FindTicket("multiplicador")->Quantity(), 1.0f);
    EXPECT_EQ(coin->Stock(), 90.0f);

    auto a = std::make_shared<TransactionGift>(1.0f, store->FindTicket("iman"), false);
    auto b = std::make_shared<TransactionGift>(1.0f, store->FindTicket("iman"), false);
    TransactionMultiple both({a, b});
    Outcomes bothOutcome(both);
    EXPECT_TRUE(both.Excecute());
    EXPECT_EQ(bothOutcome.successes, 1);

    // With no members it returns true but raises neither event, so a caller must not wait for one.
    TransactionMultiple empty({});
    Outcomes emptyOutcome(empty);
    EXPECT_TRUE(empty.Excecute());
    EXPECT_EQ(emptyOutcome.successes + emptyOutcome.failures, 0);
}

TEST_F(TransactionTest, AMultipleTransactionLeavesNoHandlerBehindOnSharedMembers) {
    auto shared = std::make_shared<TransactionGift>(1.0f, store->FindTicket("iman"), false);
    {
        TransactionMultiple once({shared});
        once.Excecute();
    }
    EXPECT_EQ(shared->Success.size(), 0u);
    EXPECT_TRUE(shared->Excecute());  // no handler of the gone multiple transaction is called
}

TEST_F(TransactionTest, BuyHidesTheOutcomeAndSavesOnlyOnSuccess) {
    EXPECT_FALSE(store->Buy(nullptr));
    coin->setStock(0.0f);
    TransactionSkater tooDear(store->FindSkaterTicket(eSkaterType::skater5), coin);
    // Buy returns true even for a purchase that was refused; false here means that no transaction
    // was given. The missing save file has to be checked before the gift below, which writes it.
    EXPECT_TRUE(store->Buy(&tooDear));
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    TransactionGift gift(1.0f, store->FindTicket("S5"), true);
    EXPECT_TRUE(store->Buy(&gift));
    EXPECT_EQ(savedFile()["Tickets"]["S5"]["Quantity"], "1");
}

TEST(TransactionEvents, HandlersRunInOrderTwiceWhenSubscribedTwiceAndGoOneAtATime) {
    TransactionGift t(1.0f, nullptr, false);
    std::string calls;
    const TransactionHandler a = [&](ITransaction&) { calls += "a"; };
    // The value returned by add names one subscription, not the handler. Removing it takes away
    // only the first "a", so the order "aba" becomes "ba".
    const auto first = t.Fail.add(a);
    t.Fail.add([&](ITransaction&) { calls += "b"; });
    t.Fail.add(a);
    t.Fail.raise(t);
    EXPECT_EQ(calls, "aba");
    t.Fail.remove(first);
    calls.clear();
    t.Fail.raise(t);
    EXPECT_EQ(calls, "ba");
    calls.clear();
    t.Success.raise(t);  // no subscribers: nothing happens
    EXPECT_EQ(calls, "");
}
