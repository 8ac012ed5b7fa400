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
};

class RenderSystem : public System {
public:
    virtual const RenderStats& stats() const = 0;
};

}  // namespace engine
