#pragma once
namespace engine {
class World;
// Registers the engine's own behaviour types and adds its systems to a new world.
void installBuiltins(World& world);
}  // namespace engine
