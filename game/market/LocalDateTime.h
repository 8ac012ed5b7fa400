#pragma once
// A local calendar date and wall-clock time, with a text form that reads back what it wrote:
// "YYYY-MM-DD HH:MM:SS".
#include <optional>
#include <string>
#include <string_view>

namespace Market {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalDateTime now();
    std::string toText() const;
    // Nothing when the text is not a valid date and time of that form.
    static std::optional<LocalDateTime> fromText(std::string_view text);

    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace Market
