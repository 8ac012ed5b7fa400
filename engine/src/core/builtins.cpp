/*
 * Fills a world with the engine's behaviour types and then its physics, animation and audio
 * systems, each system being built on the same world it is added to.
 */
#include "core/builtins.h"

#include "animation/animation_system.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/text.h"
#include "engine/wheel.h"
#include "engine/world.h"

namespace engine {

void installBuiltins(World& world) {
    world.types().add<Rigidbody>();
    world.types().add<BoxCollider>();
    world.types().add<SphereCollider>();
    world.types().add<CapsuleCollider>();
    world.types().add<Wheel>();
    // Physics is added before animation and audio; moving a line here changes the order in which
    // the world receives its systems.
    world.addSystem(std::make_unique<PhysicsSystem>(world));
    world.types().add<Camera>();
    world.types().add<MeshRenderer>();
    world.types().add<TextLabel>();
    world.types().add<Animator>();
    world.types().add<AudioSource>();
    world.addSystem(std::make_unique<AnimationSystem>(world));
    world.addSystem(std::make_unique<AudioSystem>(world));
}

}  // namespace engine
