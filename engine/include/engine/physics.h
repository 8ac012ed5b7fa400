#pragma once
// Physics queries and the system that runs rigid bodies, colliders and wheels (see rigidbody.h,
// colliders.h, wheel.h for the components).
//
// The system advances the simulation with the scaled frame time in fixed sub-steps (a time scale of 0
// freezes it), follows objects that game code moves, writes dynamic bodies back to their objects and
// then delivers trigger and collision contacts once when they begin.
//
// Game code reaches it through physics(world):
//     if (auto hit = engine::physics(world()).raycast({origin, {0, -1, 0}}, 6.0f, _layer)) ...
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace engine {

class Object;

// A set of layers (bit n = layer n). Authored as a whole number (the bits) or a list of layer numbers.
struct LayerMask {
    std::uint32_t bits = 0xFFFFFFFFu;

    static constexpr LayerMask all() { return {}; }
    static constexpr LayerMask none() { return LayerMask{0u}; }
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        std::uint32_t b = 0;
        for (int l : layers)
            if (l >= 0 && l < 32) b |= 1u << l;
        return LayerMask{b};
    }
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldTraits<LayerMask> {
    static void read(const Json& j, LayerMask& v, RefResolver&);
    static Json write(const LayerMask& v) { return v.bits; }
};

struct RaycastHit {
    Object* object = nullptr;  // the object that carries the collider that was hit
    Object* body = nullptr;    // the object of its rigid body, or the collider's own object when it has none
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// Whether rays see trigger volumes. They do unless asked not to: screens pick buttons by their triggers.
enum class TriggerHits { Hit, Ignore };

namespace physics_detail {
class BulletScene;
}

class PhysicsSystem final : public System {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void physicsStep(float scaledDeltaTime) override;
    void onBehaviourGone(Behaviour& behaviour) override;

    // The nearest collider along the ray within maxDistance on the given layers. A zero direction, a
    // distance that is not positive or a ray that is not finite hits nothing. Objects that are inactive
    // or being destroyed are never hit.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::all(),
                                      TriggerHits triggers = TriggerHits::Hit);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::all(),
                                       TriggerHits triggers = TriggerHits::Hit);
    // Whether any collider lies along the ray (as raycastAll would find), without making a list.
    bool raycastHitsAnything(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::all(),
                             TriggerHits triggers = TriggerHits::Hit);

    Vec3 gravity() const;
    // Whether objects of the two layers meet (the matrix comes from build.json "physics").
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    // Engine-internal: the simulation the components talk to.
    physics_detail::BulletScene& scene() { return *_scene; }

private:
    std::unique_ptr<physics_detail::BulletScene> _scene;
};

// The physics of a world (every world has one).
PhysicsSystem& physics(World& world);

}  // namespace engine
