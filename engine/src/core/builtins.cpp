#include "core/builtins.h"

#include "engine/world.h"

namespace engine {

void installBuiltins(World& world) {
    (void)world;
}

}  // namespace engine
