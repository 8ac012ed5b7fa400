#pragma once
// Where the game's screen sits in a window of another size: as large as fits, centred, the rest of
// the window left as bars. Both in pixels from the bottom-left corner.
#include <algorithm>

#include "engine/math.h"

namespace engine {

struct Letterbox {
    Vec2 offset{0.0f};   // the screen's bottom-left corner in the window
    float scale = 1.0f;  // window pixels per screen pixel

    static Letterbox fit(Vec2 screen, Vec2 window) {
        if (!(screen.x > 0.0f && screen.y > 0.0f && window.x > 0.0f && window.y > 0.0f)) return {};
        Letterbox l;
        l.scale = std::min(window.x / screen.x, window.y / screen.y);
        l.offset = (window - screen * l.scale) * 0.5f;
        return l;
    }
    Vec2 toScreen(Vec2 windowPixel) const { return (windowPixel - offset) / scale; }
    Vec2 toWindow(Vec2 screenPixel) const { return offset + screenPixel * scale; }
};

}  // namespace engine
