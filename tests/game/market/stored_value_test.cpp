/*
 * Pins down how stored numbers and flags are written as text and read back from JSON members.
 * Reading never fails outright: unusable text gives zero, and the number reader logs why. The
 * readers take the whole JSON object and a member name, so an absent member can be told from a bad
 * one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log.h"
#include "market/StoredValue.h"

using namespace Market;

// At most seven significant digits are kept, so the eight digits of 12345678 round to 1.234568E+07
// while 9999999 stays plain. Small values switch to an exponent between 0.0001 and 0.00001, and
// negative zero loses its sign.
TEST(StoredValue, NumbersAreWrittenInGeneralFormatWithSevenDigits) {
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
        {12345678.0f, "1.234568E+07"},
        {1.0e10f, "1E+10"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.0f / 3.0f, "0.3333333"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredValue::formatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(StoredValue::formatBool(true), "True");
    EXPECT_EQ(StoredValue::formatBool(false), "False");
}

TEST(StoredValue, StoredTextsReadAsNumbers) {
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
        // A new capture for each row keeps one row's warning from satisfying the next row's check.
        engine::LogCapture log;
        EXPECT_EQ(StoredValue::readNumber(engine::Json{{"Quantity", c.text}}, "Quantity"), c.value) << c.text;
        EXPECT_EQ(log.contains("\"Quantity\" is not a finite number"), c.warns) << c.text;
    }
}

// An absent member is normal and stays silent. A JSON number such as 12 in place of the text "12"
// also reads as zero, but is logged.
TEST(StoredValue, AMissingOrForeignMemberReadsAsZero) {
    engine::LogCapture log;
    EXPECT_EQ(StoredValue::readNumber(engine::Json::object(), "Stock"), 0.0f);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(StoredValue::readNumber(engine::Json{{"Stock", 12}}, "Stock"), 0.0f);
    EXPECT_TRUE(log.contains("\"Stock\" is not a string"));
}

TEST(StoredValue, StoredTextsReadAsFlagsAndWholeNumbers) {
    // Only the empty text and "false" in any letter case read as false, so "0" and "falsey" are
    // true.
    const struct {
        const char* text;
        bool value;
    } flags[] = {{"True", true},   {"true", true}, {"TRUE", true}, {"False", false}, {"false", false},
                 {"fAlSe", false}, {"", false},    {"yes", true},  {"0", true},      {"falsey", true}};
    for (const auto& c : flags)
        EXPECT_EQ(StoredValue::readBool(engine::Json{{"Equipped", c.text}}, "Equipped"), c.value) << c.text;
    EXPECT_FALSE(StoredValue::readBool(engine::Json::object(), "Equipped"));

    // A fraction is refused, not truncated: "2.5" gives 0. So does 99999999999, which does not fit
    // an int.
    const struct {
        const char* text;
        int value;
    } ints[] = {{"0", 0}, {"5", 5}, {" 6", 6}, {"-3", -3}, {"2.5", 0}, {"x", 0}, {"99999999999", 0}, {"", 0}};
    for (const auto& c : ints)
        EXPECT_EQ(StoredValue::readInt(engine::Json{{"Skater", c.text}}, "Skater"), c.value) << c.text;
}
