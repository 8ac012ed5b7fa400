/*
 * Picks the scale of the first class whose megapixel bound holds the screen, and falls back to
 * full size for missing or malformed settings.
 */
#include "render/render_scale.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

float refuse(const std::string& what) {
    log::warning("Renderer: build.json rendering." + what + "; drawing at full size");
    return 1.0f;
}

}  // namespace

float defaultRenderScale(const Json& rendering, Vec2 screenPixels) {
    if (rendering.is_null()) return 1.0f;
    if (!rendering.is_object() || !rendering.contains("screenClasses") || !rendering["screenClasses"].is_array())
        return refuse("screenClasses: expected a list of classes");
    const double megapixels = static_cast<double>(screenPixels.x) * static_cast<double>(screenPixels.y) / 1e6;
    for (const Json& c : rendering["screenClasses"]) {
        if (!c.is_object() || !c.contains("renderScale") || !c["renderScale"].is_number())
            return refuse("screenClasses: a class without a renderScale number");
        const bool last = !c.contains("maxMegapixels");
        if (!last && !c["maxMegapixels"].is_number()) return refuse("screenClasses: maxMegapixels is not a number");
        // The first match wins, so the order of the list matters: with bounds 1 and 3, a screen of
        // 1080 by 2400 (2.592 megapixels) takes the second class. A class without a bound takes
        // whatever reaches it, and entries after the match are not checked.
        if (last || megapixels <= c["maxMegapixels"].get<double>()) {
            const double scale = c["renderScale"].get<double>();
            return std::isfinite(scale) ? static_cast<float>(std::clamp(scale, 0.25, 1.0)) : 1.0f;
        }
    }
    return 1.0f;  // bigger than every bounded class, and no class for the rest
}

}  // namespace engine
