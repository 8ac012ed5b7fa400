#pragma once
// The text forms of the values in the save file: every number, flag and skater type is stored as a
// JSON string, numbers in general format with at most seven significant digits (whole numbers of ten
// million and more with all their digits, so that no coin is lost), flags as
// "True"/"False". Reading is forgiving: what cannot be read gives 0 or false, never a failure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect.h"

namespace Market::StoredValue {

std::string formatNumber(float value);
std::string formatBool(bool value);
std::string formatInt(std::int32_t value);

// The number a text stands for, when it is a finite float; nothing for any other text.
std::optional<float> parseNumber(std::string_view text);
std::optional<std::int32_t> parseInt(std::string_view text);
// "true"/"false" in any letter case; any other non-empty text is true, empty text false.
bool parseBool(std::string_view text);

// Readers of one member of a record's object. The game writes strings, but a JSON number reads as
// that number and a JSON boolean as that flag. A missing member reads as 0 (or false) silently; a
// member that is not a readable number reads as 0 with a warning.
float readNumber(const engine::Json& node, std::string_view key);
std::int32_t readInt(const engine::Json& node, std::string_view key);
bool readBool(const engine::Json& node, std::string_view key);

// The one way from a stored float to a whole number: truncated toward zero, then held inside
// lowest..highest (NaN reads as lowest). A value outside is logged, named by `what`.
std::int32_t toWhole(float value, std::int32_t lowest, std::int32_t highest, std::string_view what);

}  // namespace Market::StoredValue
