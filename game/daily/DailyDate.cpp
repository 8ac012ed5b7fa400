/*
 * Converts between calendar dates, their text and a count of days, and turns that count into a
 * street's seed. Today's date is made from the clock by way of the day count, and the seed goes
 * the opposite way, from date to count. Both conversions share the shift 719468, which makes
 * 1970-01-01 day 0.
 */
#include "daily/DailyDate.h"

#include <chrono>
#include <cstdio>

namespace Daily {
namespace {

bool leap(int year) {
    // Century years are leap only when 400 divides them: 2000 is, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int year, int month) {
    // The month indexes the table unchecked, so callers must have made sure that it is 1 to 12.
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string Date::text() const {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
    return out;
}

// Days from civil, after Howard Hinnant's public-domain algorithms: eras of 400 years from March.
std::int64_t Date::daysSinceEpoch() const {
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 1970-01-01, y is 1969, the era 4, the year of the era 369 and the day of
    // the year 306; 584388 + 135080 - 719468 gives 0.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date Date::fromDaysSinceEpoch(std::int64_t days) {
    days += 719468;
    // Division truncates towards zero, so negative counts are shifted first to round down to the
    // right era.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, so 10 and 11 are January and February of the next calendar
    // year. Day 306 gives 10, hence January 1.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    Date d;
    d.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

std::optional<Date> Date::parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t length, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    Date d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
    // The month is checked before daysIn uses it as an index; the order of these tests matters.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month)) return std::nullopt;
    return d;
}

Date Date::todayUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    // Rounds down before 1970 too: -1 second gives (-1 - 86399) / 86400 = -1, the day before.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    return fromDaysSinceEpoch(days);
}

std::uint64_t seedOf(const Date& date) {
    // A negative day count wraps to a large unsigned value, which is well defined. The steps below
    // can be undone one by one, so different days give different values until 0 is replaced by 1.
    std::uint64_t x = static_cast<std::uint64_t>(date.daysSinceEpoch()) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x == 0 ? 1 : x;
}

}  // namespace Daily
