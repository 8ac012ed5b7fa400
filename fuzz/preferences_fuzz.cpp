// The preferences file: any text is read without fault, and the values read write back to a file
// that reads as exactly those values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/preferences.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string faults;
    const engine::Preferences::Values values = engine::Preferences::parse(text, faults);
    std::string again;
    if (engine::Preferences::parse(engine::Preferences::text(values), again) != values || !again.empty()) std::abort();
    return 0;
}
