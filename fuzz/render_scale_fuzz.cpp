// The screen classes of build.json's "rendering": any JSON text, for a small, a tall and a huge
// screen; a fault is logged and gives full size, never a crash or a scale outside a quarter to one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quiet_log.h"
#include "render/render_scale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Json rendering =
        engine::Json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (rendering.is_discarded()) return 0;
    for (const engine::Vec2 screen : {engine::Vec2(540, 960), engine::Vec2(1080, 2400), engine::Vec2(16384, 16384)}) {
        const float scale = engine::defaultRenderScale(rendering, screen);
        if (!(scale >= 0.25f && scale <= 1.0f)) std::abort();
    }
    return 0;
}
