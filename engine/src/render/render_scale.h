#pragma once
// The render scale a screen gets by default: screens are sorted into classes by their pixel count
// (a small phone's, a tall 1080p phone's, a tablet's), each class with its own scale, so that a big
// screen shades no more pixels in 3D than the GPUs behind such screens manage.
#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {

// `rendering` is build.json's "rendering": {"screenClasses": [{"maxMegapixels": M, "renderScale": S},
// ..., {"renderScale": S}]}, classes in growing order, the last without a bound. A fault is logged
// and the screen gets scale 1; a scale outside 0.25..1 is clamped.
float defaultRenderScale(const Json& rendering, Vec2 screenPixels);

}  // namespace engine
