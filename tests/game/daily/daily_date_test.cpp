/*
 * Checks the calendar day behind the daily street: text is parsed to a date, the date turned into
 * a day count and back, and the date hashed or mixed into a seed. The table exercises both
 * directions of the count, the refusal list guards the parser, and the seed tests pin one value
 * and its spread over many days.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "daily/DailyDate.h"

using Daily::Date;

namespace {

struct DayCase {
    const char* text;
    long long days;  // since 1970-01-01
};

}  // namespace

class DailyDateDays : public testing::TestWithParam<DayCase> {};

TEST_P(DailyDateDays, ReadsCountsAndWritesBackTheSameDay) {
    const DayCase c = GetParam();
    const std::optional<Date> d = Date::parse(c.text);
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->daysSinceEpoch(), c.days);
    EXPECT_EQ(Date::fromDaysSinceEpoch(c.days), *d);
    EXPECT_EQ(d->text(), c.text);
}

// The rows sit where day counting tends to slip: -1 just before the epoch, 2000 with a 29 February
// (11016, then 11017), 2100 without one, and years 1 and 9999 at the ends.
INSTANTIATE_TEST_SUITE_P(Table, DailyDateDays,
                         testing::Values(DayCase{"1970-01-01", 0}, DayCase{"1969-12-31", -1},
                                         DayCase{"2000-02-29", 11016}, DayCase{"2000-03-01", 11017},
                                         DayCase{"2027-01-05", 20823}, DayCase{"2100-03-01", 47541},
                                         DayCase{"0001-01-01", -719162}, DayCase{"9999-12-31", 2932896}));

// Parsing is strict about form as well as calendar: a missing zero, a trailing space, a sign or
// other separators yield no date, and so does year 0.
TEST(DailyDate, RefusesAnythingButADayThatExistsWrittenYYYYMMDD) {
    for (const char* bad : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-05",
                            "2027-01-05 ", "2027/01/05", "0000-01-01", "+027-01-05", "", "20270105"})
        EXPECT_FALSE(Date::parse(bad)) << '"' << bad << '"';
    EXPECT_TRUE(Date::parse("2028-02-29")) << "a leap year's";
}

TEST(DailyDate, EveryDayHasItsOwnStreetAndTheSameOneInEveryBuild) {
    const Date day = *Date::parse("2027-01-05");
    // The seed every player's game rides that day: a change here changes everyone's street.
    EXPECT_EQ(Daily::seedOf(day), 1855416466455738718ull);
    // A set drops duplicates, so two days sharing a seed would leave fewer than 1000 entries.
    std::set<std::uint64_t> seeds;
    for (long long d = 20000; d < 21000; ++d) seeds.insert(Daily::seedOf(Date::fromDaysSinceEpoch(d)));
    EXPECT_EQ(seeds.size(), 1000u) << "a thousand days, a thousand streets";
}

TEST(DailyDate, TodayFollowsTheClockInUtc) {
    const Date today = Date::todayUtc();
    EXPECT_EQ(Date::parse(today.text()), today);
    EXPECT_GE(today.year, 2024);
}
