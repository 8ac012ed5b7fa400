#pragma once
// The day of the daily street: a UTC date written YYYY-MM-DD, and the seed that date stands for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Daily {

// A calendar date of the proleptic Gregorian calendar.
struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31, as the month has
    bool operator==(const Date&) const = default;

    // "YYYY-MM-DD", the year in four digits (years 1 to 9999).
    std::string text() const;
    // Days since 1970-01-01 (negative before).
    std::int64_t daysSinceEpoch() const;
    static Date fromDaysSinceEpoch(std::int64_t days);
    // Only exactly "YYYY-MM-DD" of a day that exists (no 2027-02-29), years 1 to 9999.
    static std::optional<Date> parse(std::string_view text);
    // Today in UTC, from the system's clock.
    static Date todayUtc();
};

// The street of a day, the same for every player: the day's number since 1970-01-01 mixed by
// SplitMix64's finaliser (so that neighbouring days lie far apart), never 0. A street that the
// solver finds unpassable is replaced by the seed after it (seed + 1, and so on).
std::uint64_t seedOf(const Date& date);

}  // namespace Daily
