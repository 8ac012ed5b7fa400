/*
 * Checks how the store's values become the text kept in the save and how they are read back.
 * Formatting and parsing are tried directly, and whole numbers from ten million up have to survive
 * the round trip exactly. The readers take a named member out of a JSON node and fall back to a
 * default when it cannot be used; toWhole then brings a float into an integer range. Those tests
 * use a fixture with a logger, because part of what they check is whether a warning was given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "market/StoredValue.h"
#include "support/logger_world.h"

using namespace Market;

namespace {

// The store's warnings go through the game's logger, which lives in the start-up scene.
class StoredValueRead : public ::testing::Test {
protected:
    // Built before the test body runs, so a reader's warning already has a logger to go to.
    testing_support::LoggerWorld logger;
};

}  // namespace

TEST(StoredValue, NumbersAreWrittenInGeneralFormatWithSevenDigitsButWholeBigOnesWithAllTheirDigits) {
    // Below ten million a number keeps seven significant digits, so 1234567.8 becomes "1234568"
    // and a third becomes "0.3333333". From ten million up the digits are all written, where seven
    // would turn 12345678 into 1.234568E+07. Small values change to an exponent between 0.0001 and
    // 0.00001, and negative zero loses its sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {1500.0f, "1500"},
        {-20.0f, "-20"},
        {0.5f, "0.5"},
        {9999999.0f, "9999999"},
        {12345678.0f, "12345678"},
        {12345681.0f, "12345681"},
        {-12345681.0f, "-12345681"},
        {10000000.0f, "10000000"},
        {2147483647.0f, "2147483648"},  // the float nearest the largest int
        {1.0e10f, "10000000000"},
        {12345678.5f, "12345678"},  // no float this big has a fraction: it is whole
        {1234567.8f, "1234568"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.0f / 3.0f, "0.3333333"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredValue::formatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(StoredValue::formatBool(true), "True");
    EXPECT_EQ(StoredValue::formatBool(false), "False");
}

TEST(StoredValue, EveryWholeStockOfTenMillionAndMoreReadsBackExactly) {
    // Every float from ten million up to 2^24 is a whole number a run can reach one coin at a time;
    // beyond, a float's steps are its own, and each of them must come back as it went.
    for (float value : {10000000.0f, 12345681.0f, 16777215.0f, 16777216.0f, 16777218.0f, 2147483520.0f, 2147483648.0f,
                        3.0e38f, std::numeric_limits<float>::max()}) {
        const std::string text = StoredValue::formatNumber(value);
        // ASSERT stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(StoredValue::parseNumber(text).has_value()) << text;
        EXPECT_EQ(*StoredValue::parseNumber(text), value) << text;
        // A sign, a point or an exponent would all be found by this search, so even the largest
        // float has to be written out in full.
        EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text << ": plain decimal digits";
    }
    // Adding 1 is exact here: below 2^24, which is 16777216, a float holds every whole number.
    for (float value = 10000000.0f; value < 10001000.0f; value += 1.0f)
        ASSERT_EQ(*StoredValue::parseNumber(StoredValue::formatNumber(value)), value);
}

TEST_F(StoredValueRead, StoredTextsReadAsNumbers) {
    // Blanks around the number and a leading plus are accepted, but the text has to be a number to
    // its end: "12abc" gives 0 with a warning and not 12. The 1.234568E+07 row shows that exponent
    // text is still read, with the digits it has: 12345680.
    const struct {
        const char* text;
        float value;
        bool warns;
    } cases[] = {
        {"3", 3.0f, false},       {"-20", -20.0f, false},    {"0.5", 0.5f, false},
        {" 42 ", 42.0f, false},   {"+7", 7.0f, false},       {"1.234568E+07", 12345680.0f, false},
        {"1e-3", 0.001f, false},  {".5", 0.5f, false},       {"", 0.0f, true},
        {"abc", 0.0f, true},      {"12abc", 0.0f, true},     {"NaN", 0.0f, true},
        {"Infinity", 0.0f, true}, {"-Infinity", 0.0f, true}, {"inf", 0.0f, true},
        {"1e39", 0.0f, true},  // beyond a float
        {"-1e39", 0.0f, true},    {"0x10", 0.0f, true},      {"+-1", 0.0f, true},
        {"1e-50", 0.0f, true},     // below the smallest float: not silently zero
        {"1e-40", 1e-40f, false},  // a subnormal float still reads
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(StoredValue::readNumber(engine::Json{{"Quantity", c.text}}, "Quantity"), c.value) << c.text;
        EXPECT_EQ(log.contains("\"Quantity\" is not a finite number"), c.warns) << c.text;
    }
}

TEST_F(StoredValueRead, AMissingMemberReadsAsZeroAndJsonNumbersAndFlagsAsThemselves) {
    engine::LogCapture log;
    EXPECT_EQ(StoredValue::readNumber(engine::Json::object(), "Stock"), 0.0f);
    // A member that is absent is no error and stays silent, unlike one that is present but null,
    // which warns in the table below.
    EXPECT_TRUE(log.lines().empty());
    // The same value goes through three readers that judge it separately. 3338.5 is a fine float
    // but no whole number, so readInt gives 0; 5000000000 fits a float but not 32 bits, so it
    // gives 0 there too. The number 12 is not a true flag.
    const struct {
        engine::Json value;
        float number;
        std::int32_t whole;
        bool flag;
        bool warns;  // about the number
    } cases[] = {
        {12, 12.0f, 12, false, false},         {3338.5, 3338.5f, 0, false, false},
        {-4, -4.0f, -4, false, false},         {true, 0.0f, 0, true, true},
        {1e300, 0.0f, 0, false, true},  // no float holds it
        {5000000000LL, 5e9f, 0, false, false}, {engine::Json::array({1}), 0.0f, 0, false, true},
        {nullptr, 0.0f, 0, false, true},
    };
    for (const auto& c : cases) {
        engine::LogCapture caseLog;
        const engine::Json node{{"Stock", c.value}};
        EXPECT_EQ(StoredValue::readNumber(node, "Stock"), c.number) << c.value;
        // Checked before readInt and readBool run, so `warns` speaks for readNumber alone.
        EXPECT_EQ(caseLog.contains("TMRO: Store - the value of \"Stock\" is not a finite number"), c.warns) << c.value;
        EXPECT_EQ(StoredValue::readInt(node, "Stock"), c.whole) << c.value;
        EXPECT_EQ(StoredValue::readBool(node, "Stock"), c.flag) << c.value;
    }
}

TEST_F(StoredValueRead, StoredFloatsBecomeWholeNumbersInsideTheirRange) {
    // With the range 0 to 5, the fraction is dropped towards zero without a warning: 2.9 gives 2
    // and -0.5 gives 0. A warning means the value lay outside, as 7 does, which becomes 5, or was
    // not a number.
    const struct {
        float value;
        std::int32_t whole;
        bool warns;
    } cases[] = {
        {2.9f, 2, false},  {-0.5f, 0, false},        {5.0f, 5, false},
        {7.0f, 5, true},   {-1.0f, 0, true},         {1e30f, 5, true},
        {-1e30f, 0, true}, {std::nanf(""), 0, true}, {std::numeric_limits<float>::infinity(), 5, true},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(StoredValue::toWhole(c.value, 0, 5, "the level of iman"), c.whole) << c.value;
        EXPECT_EQ(log.contains("TMRO: Store - the level of iman"), c.warns) << c.value;
    }
    // The limit has to be applied before the conversion, since converting a float beyond the
    // integer's range is undefined in C++. 3e9 is above 2147483647 and therefore gives that
    // maximum.
    EXPECT_EQ(StoredValue::toWhole(3e9f, 0, std::numeric_limits<std::int32_t>::max(), "coins"),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(StoredValue::toWhole(-3e9f, std::numeric_limits<std::int32_t>::min(), 0, "coins"),
              std::numeric_limits<std::int32_t>::min());
}

TEST_F(StoredValueRead, StoredTextsReadAsFlagsAndWholeNumbers) {
    // Only an empty text or "false" in any letter case reads as false; other text counts as true,
    // even "0" and "falsey".
    const struct {
        const char* text;
        bool value;
    } flags[] = {{"True", true},   {"true", true}, {"TRUE", true}, {"False", false}, {"false", false},
                 {"fAlSe", false}, {"", false},    {"yes", true},  {"0", true},      {"falsey", true}};
    for (const auto& c : flags)
        EXPECT_EQ(StoredValue::readBool(engine::Json{{"Equipped", c.text}}, "Equipped"), c.value) << c.text;
    EXPECT_FALSE(StoredValue::readBool(engine::Json::object(), "Equipped"));

    // The whole text has to be an integer that fits: "2.5" gives 0 and not 2, and 99999999999
    // gives 0 instead of being limited to the largest int.
    const struct {
        const char* text;
        int value;
    } ints[] = {{"0", 0}, {"5", 5}, {" 6", 6}, {"-3", -3}, {"2.5", 0}, {"x", 0}, {"99999999999", 0}, {"", 0}};
    for (const auto& c : ints)
        EXPECT_EQ(StoredValue::readInt(engine::Json{{"Skater", c.text}}, "Skater"), c.value) << c.text;
}
