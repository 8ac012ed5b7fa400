/*
 * Takes the local time from the system clock and converts it to and from fixed-width text.
 * fromText() checks the length and separators, then the digits of each field, then the calendar
 * ranges, and gives nothing as soon as one of them does not hold.
 */
#include "market/LocalDateTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace Market {
namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; fromText() tests it first.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at `pos`.
bool readField(std::string_view text, std::size_t pos, std::size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    // from_chars alone would accept a minus sign or stop early at a letter, so the characters are
    // checked first.
    for (std::size_t i = pos; i < pos + digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + pos, text.data() + pos + digits, out);
    return true;
}

}  // namespace

LocalDateTime LocalDateTime::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string LocalDateTime::toText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

std::optional<LocalDateTime> LocalDateTime::fromText(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS": 19 characters with the separators at fixed places.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    LocalDateTime d;
    if (!readField(text, 0, 4, d.year) || !readField(text, 5, 2, d.month) || !readField(text, 8, 2, d.day) ||
        !readField(text, 11, 2, d.hour) || !readField(text, 14, 2, d.minute) || !readField(text, 17, 2, d.second))
        return std::nullopt;
    // Fields made only of digits cannot be negative, so hour, minute and second need just an upper
    // bound.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d;
}

}  // namespace Market
