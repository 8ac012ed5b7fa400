#pragma once
// The save file's shape: one JSON object with the stamp ("Key"), the reward date, and one object of
// string values per currency and per ticket. Reading turns a file's text into a checked document or
// the reason it was refused; it never fails in any other way, whatever the text.
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect.h"

namespace Market::SaveFile {

inline constexpr const char* kKey = "Key";
inline constexpr const char* kRewardDate = "Reward Date";
inline constexpr const char* kCurrencies = "Currencies";
inline constexpr const char* kTickets = "Tickets";

// The save file is three levels deep; anything much deeper is not one of ours.
inline constexpr int kMaxDepth = 8;

struct Reading {
    std::optional<engine::Json> root;  // a save file of this game, safe to apply
    std::string fault;                 // why the text was refused, when there is no root
};

Reading read(std::string_view text, std::string_view key);

}  // namespace Market::SaveFile
