#pragma once
// What a player sees of the street ahead: every solid collider box of the obstacles and cars in the
// "Obstacles" container, each on its own (a hard obstacle that closes two lanes is two boxes with a
// gap between them, not one box across the street), with how fast it moves along the street.
#include <vector>

#include "engine/math.h"

namespace engine {
class BoxCollider;
class Object;
class World;
}  // namespace engine

struct SeenBox {
    engine::Vec3 min, max;
    float velocityZ = 0.0f;  // its own speed along the street (cars drive at the skater once near)
    bool car = false;
    const engine::Object* owner = nullptr;  // the spawned obstacle or car, a child of "Obstacles"
};

// What a box asks of a skater riding into it: low ones are jumped, high ones ducked under, the rest
// steered around.
enum class Passage { Jump, Duck, Steer };
Passage passageFor(const SeenBox& box);

// The boxes that end at or beyond `fromZ` and begin before `toZ`.
std::vector<SeenBox> seeStreet(engine::World& world, float fromZ, float toZ);
// The same into `out`, with `scratch` for the colliders: no allocation once both have grown.
void seeStreet(engine::World& world, float fromZ, float toZ, std::vector<SeenBox>& out,
               std::vector<engine::BoxCollider*>& scratch);

// Seconds until a box meets a skater at `z` riding at `speed`, counting a parked car as the car
// that drives at the skater once it is less than 100 units away (at `carSpeed`, negative).
float secondsUntil(const SeenBox& box, float z, float speed, float carSpeed);

// The car speed of the spawner for a batch laid at z (negative: toward the skater).
float carSpeedAt(float z);
