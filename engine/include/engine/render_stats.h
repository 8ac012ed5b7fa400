#pragma once
// What the renderer drew in the last frame. A windowed world has a RenderSystem
// (world.system<engine::RenderSystem>()); a headless world has none.
#include <cstdint>

#include "engine/world.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int cameras = 0;
    int meshesCached = 0;  // distinct primitive meshes held on the GPU
    // The pixels the 3D cameras were drawn at: the screen's times the render scale's square.
    std::int64_t scenePixels = 0;
    float renderScale = 1.0f;
    // Only while the renderer counts fragments (a debug mode that draws counts, not colours): fragments shaded per
    // pixel of the screen, in the opaque passes of the 3D cameras (their sky included), in their blended passes
    // (shadows, see-through things, text in the world) and in the screen's own layer (GUI).
    bool fragmentsCounted = false;
    float opaqueFragmentsPerPixel = 0.0f, blendedFragmentsPerPixel = 0.0f, uiFragmentsPerPixel = 0.0f;
};

class RenderSystem : public System {
public:
    virtual const RenderStats& stats() const = 0;
    // The share of the screen's width and height that the 3D cameras are drawn at, scaled up after
    // (0.25..1; other values are clamped); the screen's own layer (HUD, text) keeps the full size.
    virtual void setRenderScale(float scale) = 0;
    virtual float renderScale() const = 0;
};

}  // namespace engine
