// The input script of --input: any text parses or is refused with a message, and a script that
// parses plays through its frames without fault.
#include <cstdint>
#include <string>

#include "backend/headless/input_script.h"
#include "engine/platform.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::InputScript::parse(text, error);
    if (!script) return 0;
    engine::Platform platform;
    // Frames are asked in order from 1, as the game does; a few hundred cover what a seed holds.
    for (long f = 1; f <= 400; ++f) script->frame(f, platform);
    return 0;
}
