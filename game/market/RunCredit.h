#pragma once
// The coins of a run that has not ended, kept in a file of their own beside the save when the game
// goes to the background, pays for a continue or closes mid-run, so that a game ended by the system
// or the player in the middle of a run still gives them. The record names the coin stock the save
// held when it was written: it is credited at the next start only while the save still holds that
// stock, so that a run whose end was saved (or a record already credited) is never credited twice.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Market::RunCredit {

inline constexpr const char* kFileName = "run-credit.json";
inline constexpr const char* kStamp = "TARMIRO-RUN-CREDIT-1";
// A record is a few dozen bytes; anything much bigger is not one.
inline constexpr std::size_t kMaxFileBytes = 4096;

struct Record {
    float stock = 0.0f;  // the coin stock of the save the run's coins are to be added to
    float coins = 0.0f;  // what the run has earned so far, less what it paid for continues
};

std::string text(const Record& record);
// Writes the record into the data folder (logged first, so that a log read after a kill names every
// record that may be on disk); true when it is there.
bool keep(const std::string& dataFolder, const Record& record);
// Removes the record from the data folder.
void drop(const std::string& dataFolder);
// The record a file's text holds, or nothing with the reason in `fault`; never fails otherwise.
std::optional<Record> parse(std::string_view text, std::string& fault);

}  // namespace Market::RunCredit
