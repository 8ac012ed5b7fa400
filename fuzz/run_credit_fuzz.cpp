// The record of an unfinished run's coins: any text is read without fault, and what the game writes
// from a record it read reads back to that same record, written the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "market/RunCredit.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string fault;
    const auto record = Market::RunCredit::parse(text, fault);
    if (!record) {
        if (fault.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = Market::RunCredit::text(*record);
    const auto again = Market::RunCredit::parse(written, fault);
    if (!again || Market::RunCredit::text(*again) != written) std::abort();
    return 0;
}
