// The desktop's leaderboard file: any text is read without fault, and what the game writes from the
// boards it read reads back to those same boards, written the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/LocalGameServices.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto boards = LocalGameServices::parse(text);
    if (!boards) return 0;
    for (const auto& [id, scores] : *boards)
        if (scores.size() > LocalGameServices::cKeptScores) std::abort();
    const std::string written = LocalGameServices::text(*boards);
    const auto again = LocalGameServices::parse(written);
    if (!again || *again != *boards || LocalGameServices::text(*again) != written) std::abort();
    return 0;
}
