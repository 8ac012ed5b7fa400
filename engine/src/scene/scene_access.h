#pragma once
// The one way in which the engine's scene code reaches below what game code sees of objects,
// behaviours and the world: the object store files them in creation order, the scene builder lays
// authored values without running hooks, the lifecycles deliver the hooks and move each object and
// behaviour on, and the picture's history swaps transforms. Object, Behaviour and World let this
// class alone in, and it hands out no more than those four need.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

struct WorldState;

class SceneAccess {
public:
    // The world's inner parts: its objects, their lifecycles, the scheduler (scene/world_state.h).
    static WorldState& state(World& world) { return *world._state; }

    // Objects.
    static std::uint64_t sequence(const Object& o) { return o._sequence; }
    static std::vector<std::unique_ptr<Behaviour>>& behaviours(Object& o) { return o._behaviours; }
    static NameList& namedList(const Object& o) { return *o._named; }
    static void setNamedList(Object& o, NameList& named) { o._named = &named; }
    // Links a child made just now under its parent, with no hook and no change of transform.
    static void adopt(Object& parent, Object& child) {
        child._parent = &parent;
        parent.addChild(&child);
    }
    static void removeChild(Object& parent, Object& child) { parent.removeChild(&child); }
    static void reserve(Object& o, std::size_t children, std::size_t behaviours) {
        o._children.reserve(children);
        o._behaviours.reserve(behaviours);
    }
    // What a template or scene says of an object, laid as it is: no hook runs and nothing is checked.
    struct Authored {
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        bool persistent = false;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    // The fields an Authored stands for, of an object (O: Object or const Object) and of an Authored
    // (A: Authored or const Authored), as tuples of references in the same order.
    template <class O>
    static auto fieldsOf(O& o) {
        return std::tie(o._tag, o._layer, o._activeSelf, o._persistent, o._localPosition, o._localRotation,
                        o._localScale);
    }
    template <class A>
    static auto valuesOf(A& a) {
        return std::tie(a.tag, a.layer, a.active, a.persistent, a.position, a.rotation, a.scale);
    }
    static Authored authored(const Object& o) {
        Authored a;
        valuesOf(a) = fieldsOf(o);
        return a;
    }
    static void lay(Object& o, const Authored& a) {
        fieldsOf(o) = valuesOf(a);
        o.markWorldStale();
        o.refreshActive();
    }
    static void swapLocalTransform(Object& o, Vec3& position, Quat& rotation, Vec3& scale) {
        o.swapLocalTransform(position, rotation, scale);
    }
    static bool retired(const Object& o) { return o._lifecycle == Object::Lifecycle::Retired; }
    static void markDestroying(Object& o) { o.markDestroying(); }
    static void markRetired(Object& o) { o.markRetired(); }

    // Behaviours.
    // A behaviour of `type`, on no object yet.
    static std::unique_ptr<Behaviour> make(const TypeInfo& type, bool enabled) {
        std::unique_ptr<Behaviour> b = type.create();
        b->_type = &type;
        b->_enabled = enabled;
        return b;
    }
    static void place(Behaviour& b, Object& object, std::uint64_t sequence) {
        b._object = &object;
        b._sequence = sequence;
    }
    static std::uint64_t sequence(const Behaviour& b) { return b._sequence; }
    static const TypeInfo* typeOf(const Behaviour& b) { return b._type; }
    static bool enabledFlag(const Behaviour& b) { return b._enabled; }
    static bool created(const Behaviour& b) { return b.created(); }
    static bool notifiedEnabled(const Behaviour& b) { return b.notifiedEnabled(); }
    static bool started(const Behaviour& b) { return b.started(); }
    static void markCreated(Behaviour& b) { b.markCreated(); }
    static void markEnabled(Behaviour& b, bool enabled) { b.markEnabled(enabled); }
    static void markStarted(Behaviour& b) { b.markStarted(); }
    static void markDestroyed(Behaviour& b) { b.markDestroyed(); }
    // The hooks, which only the world's lifecycles and its frame call.
    static void create(Behaviour& b) { b.onCreate(); }
    static void enable(Behaviour& b) { b.onEnable(); }
    static void disable(Behaviour& b) { b.onDisable(); }
    static void start(Behaviour& b) { b.onStart(); }
    static void update(Behaviour& b) { b.onUpdate(); }
    static void lateUpdate(Behaviour& b) { b.onLateUpdate(); }
    static void triggerEnter(Behaviour& b, const Contact& c) { b.onTriggerEnter(c); }
    static void collisionEnter(Behaviour& b, const Contact& c) { b.onCollisionEnter(c); }
    static void destroy(Behaviour& b) { b.onDestroy(); }
    static void applicationPause(Behaviour& b, bool paused) { b.onApplicationPause(paused); }
};

}  // namespace engine
