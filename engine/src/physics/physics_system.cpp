/*
 * Gives a world its physics by passing steps, removals, ray queries and layer changes on to the
 * BulletScene it owns. A ray query has two stages: castRay returns the number of hits, then rayHit
 * reads them from the scene by index. Layer numbers are checked here before they reach the
 * settings, whose table does no checking. Layer masks are also read from JSON here.
 */
#include "engine/physics.h"

#include "engine/assert.h"
#include "engine/log.h"
#include "physics/bullet_scene.h"

namespace engine {

PhysicsSystem::PhysicsSystem(World& world) : _scene(std::make_unique<physics_detail::BulletScene>(world)) {}

// Defaulted here, where bullet_scene.h makes BulletScene a complete type, as unique_ptr needs to
// delete it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::physicsStep(float scaledDeltaTime) {
    _scene->step(scaledDeltaTime);
}

void PhysicsSystem::onBehaviourGone(Behaviour& behaviour) {
    // Normally gone already on disable; a behaviour destroyed in the middle of being set up may not be.
    if (auto* b = Behaviour::as<Rigidbody>(&behaviour)) _scene->remove(*b);
    if (auto* c = Behaviour::as<Collider>(&behaviour)) _scene->remove(*c);
    if (auto* w = Behaviour::as<Wheel>(&behaviour)) _scene->remove(*w);
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Ray& ray, float maxDistance, LayerMask layers,
                                                 TriggerHits triggers) {
    if (_scene->castRay(ray, maxDistance, layers, triggers) == 0) return std::nullopt;
    return _scene->rayHit(0);
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(const Ray& ray, float maxDistance, LayerMask layers,
                                                  TriggerHits triggers) {
    const std::size_t count = _scene->castRay(ray, maxDistance, layers, triggers);
    std::vector<RaycastHit> hits;
    hits.reserve(count);
    for (std::size_t i = 0; i < count; ++i) hits.push_back(_scene->rayHit(i));
    return hits;
}

bool PhysicsSystem::raycastHitsAnything(const Ray& ray, float maxDistance, LayerMask layers, TriggerHits triggers) {
    return _scene->castRay(ray, maxDistance, layers, triggers) > 0;
}

Vec3 PhysicsSystem::gravity() const {
    return _scene->settings().gravity;
}

// Layers outside 0..31 meet nothing; the check also keeps the array index and the shift in range.
bool PhysicsSystem::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return _scene->settings().layersCollide(a, b);
}

void PhysicsSystem::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::error("Physics: layers " + std::to_string(a) + " and " + std::to_string(b) + " are not both in 0..31");
        return;
    }
    _scene->settings().setLayersCollide(a, b, collide);
    // Runs after the table has changed, so the scene is relayered with the new pair in place.
    _scene->relayerAll();
}

PhysicsSystem& physics(World& world) {
    PhysicsSystem* p = world.system<PhysicsSystem>();
    ENGINE_ASSERT(p != nullptr);
    return *p;
}

// A number is the mask itself, a list names layers: 5 selects layers 0 and 2, while [5] selects
// layer 5 alone, a mask of 32.
void FieldTraits<LayerMask>::read(const Json& j, LayerMask& v, RefResolver&) {
    if (j.is_number_integer()) {
        // Read as 64 bits so that 4294967295 fits and a negative number is still seen as one
        // before the narrowing.
        const auto bits = j.get<std::int64_t>();
        if (bits < 0 || bits > 0xFFFFFFFFll) throw AssetError("expected a layer mask in 0..4294967295");
        v.bits = std::uint32_t(bits);
        return;
    }
    if (!j.is_array()) throw AssetError("expected a layer mask: a whole number or a list of layers 0..31");
    // Cleared first, so the list replaces the field's previous mask; an empty list leaves no layer
    // selected.
    v.bits = 0;
    for (const Json& layer : j) {
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
            throw AssetError("expected layers 0..31 in the layer mask, got " + layer.dump());
        v.bits |= 1u << layer.get<int>();
    }
}

}  // namespace engine
