#pragma once
// The save file's shape: one JSON object with the stamp ("Key"), the reward date, and one object of
// string values per currency and per ticket. Reading turns a file's text into a document of this
// game or the reason it was refused; it never fails in any other way, whatever the text, and it takes
// time in proportion to the text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect.h"
#include "market/Currency.h"
#include "market/LocalDateTime.h"
#include "market/Ticket.h"

namespace Market::SaveFile {

inline constexpr const char* kKey = "Key";
inline constexpr const char* kRewardDate = "Reward Date";
inline constexpr const char* kCurrencies = "Currencies";
inline constexpr const char* kTickets = "Tickets";

// The save file is three levels deep; anything much deeper is not one of ours.
inline constexpr int kMaxDepth = 8;
// A save holds one small record per catalogue entry, a few kilobytes; no real save comes near this.
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;

struct Reading {
    std::optional<engine::Json> root;  // a save file of this game: its members are applied one by one
    std::string fault;                 // why the text was refused, when there is no root
    // Every section is an object of records and every value in them a string, as the game writes
    // them; when not, some members cannot be read, and the file is worth keeping.
    bool wellFormed = false;
};

// Only a text that is not JSON (or not an object, or absurdly nested) or carries another stamp is
// refused; members of the wrong kind are left to the records, which read what they can.
Reading read(std::string_view text, std::string_view key);

// Applies a document that `read` accepted to the records, member by member: the reward date, each
// currency's and each ticket's object under its id. A section or record of the wrong kind costs only
// itself (logged); members that match no record are ignored.
void apply(const engine::Json& root, std::vector<Currency>& currencies, const std::vector<Ticket*>& tickets,
           LocalDateTime& rewardDate);

// The text of the save file for these records, in the order the game writes them.
std::string text(std::string_view key, const LocalDateTime& rewardDate, const std::vector<Currency>& currencies,
                 const std::vector<Ticket*>& tickets);

}  // namespace Market::SaveFile
