#include "core/builtins.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/text.h"
#include "engine/world.h"

namespace engine {

void installBuiltins(World& world) {
    world.types().add<Camera>();
    world.types().add<MeshRenderer>();
    world.types().add<TextLabel>();
}

}  // namespace engine
