#include "market/StoredValue.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <version>

#include "platform/Logger.h"

namespace Market::StoredValue {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Drops one leading '+', which from_chars does not take, but never in front of another sign.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

bool startsLikeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '.');
}

// Reads a whole text as a float the way std::from_chars does: decimal only (no hex, no leading
// '+' or space), and nothing for a value beyond a float or one that underflows to zero.
std::optional<float> parseFloat(std::string_view text) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    // libc++ (the NDK's standard library) has no floating-point from_chars yet. strtof stands in
    // for it, but only on the characters from_chars takes: strtof would also read "0x10" as 16.
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(terminated.c_str(), &end);
    if (text.empty() || end != terminated.c_str() + terminated.size()) return std::nullopt;
    // strtof says ERANGE for tiny values it still reads; from_chars refuses only zero and infinity.
    if (errno == ERANGE && (value == 0.0f || std::isinf(value))) return std::nullopt;
    return value;
#endif
}

void warn(const std::string& message) {
    logMessage("Store", message, logType::warning);
}

// One member of a record's object: absent, or the JSON value it holds.
const engine::Json* member(const engine::Json& node, std::string_view key) {
    if (!node.is_object()) return nullptr;
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

std::string formatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";  // also for -0, which players never need to see
    // Seven significant digits would round a big stock (12,345,681 to "1.234568E+07", read back as
    // 12,345,680): a whole number of ten million and more is written with all its digits, plain decimal
    // text that every reader of these files already reads.
    if (std::fabs(value) >= 1.0e7f && std::trunc(value) == value) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        return whole;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text(buffer);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string formatBool(bool value) {
    return value ? "True" : "False";
}

std::string formatInt(std::int32_t value) {
    return std::to_string(value);
}

std::optional<float> parseNumber(std::string_view text) {
    text = withoutPlus(trimmed(text));
    if (!startsLikeNumber(text)) return std::nullopt;  // also keeps out "nan", "inf" and "infinity"
    const auto value = parseFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseInt(std::string_view text) {
    text = withoutPlus(trimmed(text));
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool parseBool(std::string_view text) {
    if (text.size() == 5) {
        static constexpr std::string_view kFalse = "false";
        bool isFalse = true;
        for (std::size_t i = 0; i < 5; ++i)
            if ((text[i] | 0x20) != kFalse[i]) isFalse = false;
        if (isFalse) return false;
    }
    return !text.empty();
}

float readNumber(const engine::Json& node, std::string_view key) {
    const engine::Json* value = member(node, key);
    if (!value) return 0.0f;
    if (value->is_number()) {
        // A double beyond the float range would become infinite; it is no stock anyone holds.
        const double number = value->get<double>();
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max())
            return static_cast<float>(number);
    } else if (value->is_string()) {
        if (const auto parsed = parseNumber(value->get_ref<const std::string&>())) return *parsed;
    }
    warn("the value of " + quoted(key) + " is not a finite number; read as 0");
    return 0.0f;
}

std::int32_t readInt(const engine::Json& node, std::string_view key) {
    const engine::Json* value = member(node, key);
    if (!value) return 0;
    if (value->is_number_integer()) {
        if (value->is_number_unsigned() ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                        : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                              value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(value->get<std::int64_t>());
    } else if (value->is_string()) {
        if (const auto parsed = parseInt(value->get_ref<const std::string&>())) return *parsed;
    }
    warn("the value of " + quoted(key) + " is not a whole number; read as 0");
    return 0;
}

bool readBool(const engine::Json& node, std::string_view key) {
    const engine::Json* value = member(node, key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_string()) return parseBool(value->get_ref<const std::string&>());
    warn("the value of " + quoted(key) + " is not a flag; read as false");
    return false;
}

std::int32_t toWhole(float value, std::int32_t lowest, std::int32_t highest, std::string_view what) {
    // Compared as doubles, where every int32 is exact, before anything is cast.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated >= lowest && truncated <= highest) return static_cast<std::int32_t>(truncated);
    const std::int32_t held = truncated > highest ? highest : lowest;
    warn(std::string(what) + " " + formatNumber(value) + " is outside " + std::to_string(lowest) + ".." +
         std::to_string(highest) + "; read as " + std::to_string(held));
    return held;
}

}  // namespace Market::StoredValue
