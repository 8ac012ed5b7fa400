/*
 * Checks how currencies and tickets are written to JSON, read back and compared, using records
 * built in memory with no store or file behind them. Node() is compared as an exact dump, so key
 * order and the text form of numbers and flags are part of the contract. Reading is not the mirror
 * of writing: a ticket's Parse adds the stored quantity to what it already holds, while a
 * currency's Parse replaces the stock. Reading the same node twice would therefore count a
 * ticket's quantity twice.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "market/Currency.h"
#include "market/TicketPack.h"
#include "market/TicketPowerUpUpgrade.h"
#include "market/TicketSkater.h"

using namespace Market;
using engine::Json;

TEST(Records, WriteTheirFormsWithKeysInOrderAndStringValues) {
    // Eight digits still fit a float exactly, as they lie below 2^24 (16777216), so the dump must
    // show them all, with no exponent or decimals.
    Currency coin("coin", 12345678.0f, "Coins");
    EXPECT_EQ(coin.Node().dump(), R"({"Stock":"12345678"})");

    Ticket item("hat", "Hat", "A hat", 2.0f);
    item.setEquipped(true);
    EXPECT_EQ(item.Node().dump(), R"({"Equipped":"True","Quantity":"2"})");

    TicketSkater skater(eSkaterType::skater3);
    EXPECT_EQ(skater.Id(), "S3");
    EXPECT_EQ(skater.Quantity(), 1.0f);
    EXPECT_EQ(skater.getPrice(), 0);
    EXPECT_EQ(skater.Node().dump(), R"({"Equipped":"False","Quantity":"1","Skater":"3"})");

    TicketPowerUpUpgrade upgrade("iman");
    EXPECT_EQ(upgrade.Node().dump(), R"({"Equipped":"False","Quantity":"1"})");
}

TEST(Records, TicketParseAddsTheStoredQuantityAndOnlyEverEquips) {
    // The stored flag takes effect only if the ticket is held after the addition: 0 + "1" gives 1
    // and equips, while 2 + "-2" gives 0 and does not. A stored "False" never takes the flag off,
    // and "NaN" adds nothing.
    const struct {
        float held;
        bool equippedBefore;
        const char* stored;
        float quantityAfter;
        bool equippedAfter;
    } cases[] = {
        {1, false, R"({"Equipped":"False","Quantity":"2"})", 3, false},
        {1, false, R"({"Equipped":"False","Quantity":"0"})", 1, false},
        {0, false, R"({"Equipped":"True","Quantity":"0"})", 0, false},
        {1, false, R"({"Equipped":"True","Quantity":"0"})", 1, true},
        {1, true, R"({"Equipped":"False","Quantity":"0"})", 1, true},
        {0, false, R"({"Equipped":"True","Quantity":"1"})", 1, true},
        {0, false, R"({})", 0, false},
        {2, false, R"({"Quantity":"-2","Equipped":"True"})", 0, false},
        {1, false, R"({"Quantity":"NaN"})", 1, false},
    };
    for (const auto& c : cases) {
        Ticket t("t", "", "", c.held);
        t.setEquipped(c.equippedBefore);
        const Json node = Json::parse(c.stored);
        t.Parse(&node);
        EXPECT_EQ(t.Quantity(), c.quantityAfter) << c.stored;
        EXPECT_EQ(t.Equipped(), c.equippedAfter) << c.stored;
    }
    Ticket untouched("t", "", "", 4.0f);
    untouched.Parse(nullptr);
    EXPECT_EQ(untouched.Quantity(), 4.0f);
}

TEST(Records, CurrencyParseReplacesTheStock) {
    Currency coin("coin", 50.0f, "Coins");
    coin.Parse(nullptr);
    EXPECT_EQ(coin.Stock(), 50.0f);
    const Json stored = Json::parse(R"({"Stock":"1500"})");
    coin.Parse(&stored);
    EXPECT_EQ(coin.Stock(), 1500.0f);
    // An object without a stock is not the same as null: it sets 1500 to 0, where null above left
    // the 50 alone.
    const Json empty = Json::object();
    coin.Parse(&empty);
    EXPECT_EQ(coin.Stock(), 0.0f);
}

TEST(Records, SkaterParseReadsTheTypeAndFallsBackToTheFirstSkater) {
    const struct {
        const char* stored;
        eSkaterType type;
    } cases[] = {
        {R"({"Skater":"4"})", eSkaterType::skater4},
        {R"({"Skater":"6"})", eSkaterType::skaterBlocked},
        {R"({})", eSkaterType::skater0},
        {R"({"Skater":"two"})", eSkaterType::skater0},
        {R"({"Skater":"42"})", eSkaterType::skater0},
        {R"({"Skater":"-1"})", eSkaterType::skater0},
    };
    for (const auto& c : cases) {
        engine::LogCapture quiet;
        // Starting from skater5 tells a real fallback to skater0 apart from a type that was never
        // touched.
        TicketSkater t(eSkaterType::skater5);
        const Json node = Json::parse(c.stored);
        t.Parse(&node);
        EXPECT_EQ(t.skaterType(), c.type) << c.stored;
    }
    TicketSkater t(eSkaterType::skater5);
    t.Parse(nullptr);
    EXPECT_EQ(t.skaterType(), eSkaterType::skater5);
}

TEST(Records, ABoughtTicketHoldsAnyPositiveQuantity) {
    Ticket t("S1", "", "", 0.0f);
    EXPECT_FALSE(t.IsBought());
    t.setQuantity(0.5f);
    EXPECT_TRUE(t.IsBought());
    t.setQuantity(1.0f);
    EXPECT_TRUE(t.IsBought());
}

TEST(Records, TicketsWithTheSameIdAreEqualWhateverTheirKind) {
    TicketSkater skater(eSkaterType::skater1);
    // Name and quantity differ on purpose: only the id decides. Equal tickets must also share a
    // hash, but a currency with the same id stays unequal.
    Ticket plain("S1", "Other", "", 0.0f);
    Ticket other("S2", "", "", 0.0f);
    Currency coin("S1", 0.0f, "");
    EXPECT_TRUE(skater.Equals(&plain));
    EXPECT_TRUE(plain.Equals(&skater));
    EXPECT_EQ(skater.GetHashCode(), plain.GetHashCode());
    EXPECT_FALSE(plain.Equals(&other));
    EXPECT_FALSE(plain.Equals(&coin));
    EXPECT_FALSE(plain.Equals(nullptr));
}

TEST(Records, PackItemsAreReplacedInOrder) {
    TicketPack pack("P", "Pack", "", 0.0f, {{"coin", 100.0f}, {"S1", 1.0f}});
    ASSERT_EQ(pack.Items().size(), 2u);
    EXPECT_EQ(pack.Items()[1].item, "S1");
    pack.SetItems({});
    EXPECT_TRUE(pack.Items().empty());
    EXPECT_EQ(pack.Node().dump(), R"({"Equipped":"False","Quantity":"0"})");
}
