#pragma once
// The physics settings of a build, read from build.json "physics":
//
//   "physics": {
//     "gravity": [0, -9.81, 0],          metres per second², default as shown
//     "fixedStep": 0.0166667,             seconds per simulation step, default 1/60
//     "maxSubSteps": 8,                   steps per frame at most; a longer frame drops the rest
//     "ignore": [["Coin", "Coin"], ...]   pairs of layers whose objects never meet (names from
//   }                                     "layers" or numbers 0..31); every other pair meets
//
// Faulty entries are logged and replaced by their defaults.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/math.h"
#include "engine/reflect.h"

namespace engine::physics_detail {

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    float fixedStep = 1.0f / 60.0f;
    int maxSubSteps = 8;
    std::array<std::uint32_t, 32> collides;  // bit b of collides[a]: layers a and b meet

    PhysicsSettings() { collides.fill(0xFFFFFFFFu); }
    bool layersCollide(int a, int b) const { return ((collides[a] >> b) & 1u) != 0; }
    void setLayersCollide(int a, int b, bool collide);
};

PhysicsSettings readPhysicsSettings(const Json& j, const std::map<std::string, int, std::less<>>& layers);

}  // namespace engine::physics_detail
