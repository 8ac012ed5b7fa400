#include "market/StoredValue.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

#include "engine/log.h"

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

// The text of a member, or nothing when it is missing. The store checks that every member is a string
// before it applies a file; a record handed another JSON type logs it and reads it as missing.
std::optional<std::string_view> memberText(const engine::Json& node, std::string_view key) {
    if (!node.is_object()) return std::nullopt;
    const auto it = node.find(key);
    if (it == node.end()) return std::nullopt;
    if (!it->is_string()) {
        engine::log::warning("Store: the value of \"" + std::string(key) + "\" is not a string; read as missing");
        return std::nullopt;
    }
    return std::string_view(it->get_ref<const std::string&>());
}

}  // namespace

std::string formatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";  // also for -0, which players never need to see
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
    const auto text = memberText(node, key);
    if (!text) return 0.0f;
    if (const auto value = parseNumber(*text)) return *value;
    engine::log::warning("Store: the value of \"" + std::string(key) + "\" is not a finite number; read as 0");
    return 0.0f;
}

std::int32_t readInt(const engine::Json& node, std::string_view key) {
    const auto text = memberText(node, key);
    if (!text) return 0;
    if (const auto value = parseInt(*text)) return *value;
    engine::log::warning("Store: the value of \"" + std::string(key) + "\" is not a whole number; read as 0");
    return 0;
}

bool readBool(const engine::Json& node, std::string_view key) {
    const auto text = memberText(node, key);
    return text && parseBool(*text);
}

}  // namespace Market::StoredValue
