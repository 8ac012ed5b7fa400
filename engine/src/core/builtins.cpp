#include "core/builtins.h"

#include "animation/animation_system.h"
#include "engine/audio.h"
#include "engine/world.h"

namespace engine {

void installBuiltins(World& world) {
    world.types().add<Animator>();
    world.types().add<AudioSource>();
    world.addSystem(std::make_unique<AnimationSystem>(world));
    world.addSystem(std::make_unique<AudioSystem>(world));
}

}  // namespace engine
