// The day's best and an exported daily attempt: any text is read without fault, a refusal says why,
// and a recording the game read writes back to a text that reads back to the same recording.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "daily/DailyRecording.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recording = Daily::DailyRecording::fromText(text, error);
    if (!recording) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = recording->toText();
    const auto again = Daily::DailyRecording::fromText(written, error);
    if (!again || again->toText() != written || again->end != recording->end || again->seed != recording->seed ||
        again->date != recording->date)
        std::abort();
    return 0;
}
