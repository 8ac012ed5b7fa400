#include "bot/StreetView.h"

#include <algorithm>
#include <limits>

#include "engine/colliders.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace {
constexpr float kSkaterHalfDepth = 0.3f;
constexpr float kCarWakeDistance = 100.0f;  // a car drives once it is this close to the skater
// Below this top a box is jumped; from this bottom up it is ducked under (the skater's trigger
// volume spans 0.2 .. 1.7 standing, rises 1.2 in a jump and tops out near 1.0 ducking).
constexpr float kJumpableTop = 0.8f;
constexpr float kDuckableBottom = 0.9f;
}  // namespace

Passage passageFor(const SeenBox& box) {
    if (box.max.y <= kJumpableTop) return Passage::Jump;
    if (box.min.y >= kDuckableBottom) return Passage::Duck;
    return Passage::Steer;
}

float carSpeedAt(float z) {
    return (z / 1000.0f * 0.1f + 1.0f) * -30.0f;
}

std::vector<SeenBox> seeStreet(engine::World& world, float fromZ, float toZ) {
    std::vector<SeenBox> out;
    std::vector<engine::BoxCollider*> scratch;
    seeStreet(world, fromZ, toZ, out, scratch);
    return out;
}

void seeStreet(engine::World& world, float fromZ, float toZ, std::vector<SeenBox>& out,
               std::vector<engine::BoxCollider*>& boxes) {
    out.clear();
    const engine::Object* container = world.find("Obstacles");
    if (!container) return;
    for (const engine::Object* o : container->children()) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        boxes.clear();
        o->getComponentsInChildren(boxes);
        float velocity = 0.0f;
        if (const auto* body = o->getComponent<engine::Rigidbody>()) velocity = body->velocity().z;
        for (const engine::BoxCollider* b : boxes) {
            // A trigger stops no one: under a duck bar it only marks the space kept free of power-ups.
            if (b->isTrigger()) continue;
            const engine::Vec3 scale = b->object().lossyScale();
            const engine::Vec3 centre = b->object().position() + b->center() * scale;
            const engine::Vec3 half = 0.5f * b->size() * glm::abs(scale);
            SeenBox s{centre - half, centre + half, velocity, o->compareTag("Car"), o};
            if (s.max.z < fromZ || s.min.z >= toZ) continue;
            out.push_back(s);
        }
    }
}

float secondsUntil(const SeenBox& box, float z, float speed, float carSpeed) {
    const float gap = box.min.z - z - kSkaterHalfDepth;
    if (gap <= 0.0f) return 0.0f;
    speed = std::max(speed, 0.1f);
    if (box.car && box.velocityZ == 0.0f) {
        // Parked until the skater comes within reach, then driving at it.
        const float wake = box.min.z - kCarWakeDistance;
        const float untilWake = std::max(0.0f, wake - z) / speed;
        const float left = gap - untilWake * speed;
        return untilWake + std::max(0.0f, left) / (speed - carSpeed);
    }
    return gap / std::max(speed - box.velocityZ, 0.1f);
}
