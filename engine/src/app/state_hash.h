#pragma once
// Fingerprints of a world's state, hashed bit for bit, objects walked from the roots in creation
// order, children in order.
// - stateHash: the names and world positions of every object: two runs that agree on it ended with
//   every object in the same place, the screens' buttons and labels included.
// - gameplayHash: what a replay must reproduce, whatever the screens look like: every object off the
//   UI layer (a screen and all below it are left out) with its name, whether it is active, and its
//   world position and rotation. Moving a button leaves it as it was; a coin one bit to the side
//   does not.
#include <cstdint>
#include <string>

namespace engine {

class World;

std::uint64_t stateHash(const World& world);
// uiLayer: the layer the screens are on (build.json's "UI"), -1 when there is none.
std::uint64_t gameplayHash(const World& world, int uiLayer);
int uiLayerOf(World& world);
// The hash as the statistics and the hash trace write it: 16 hexadecimal digits.
std::string hashText(std::uint64_t hash);

}  // namespace engine
