#pragma once
// A fingerprint of a world's state: the names and world positions of every object, walked from the
// roots in creation order, children in order, hashed bit for bit. Two runs that agree on it ended
// with every object in the same place.
#include <cstdint>

namespace engine {

class World;

std::uint64_t stateHash(const World& world);

}  // namespace engine
