#pragma once
// Behaviours: the code attached to scene objects. The World calls their hooks:
//   onCreate      once, when the object is first active (at once for a copy of a template that is
//                 active), before any other hook; siblings and children already exist
//   onEnable      each time the behaviour becomes enabled while its object is active
//   onStart       once, before the behaviour's first onUpdate (in the frame after it was created)
//   onUpdate      every frame while active and enabled
//   onLateUpdate  every frame, after physics, routines and delayed calls
//   onTriggerEnter / onCollisionEnter  once per new contact, after the physics step
//   onDisable     when it stops being enabled and active (also before destruction)
//   onDestroy     once, at the end of the frame in which it (or its object) was destroyed
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/routine.h"

namespace engine {

class Object;
class World;
struct Time;
class Input;

// One contact of a physics event. `other` is the object that carries the other collider; `otherBody`
// the object of its rigid body (the same object, or an ancestor). Valid only during the call.
struct Contact {
    Object* other = nullptr;
    Object* otherBody = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

class Behaviour : public Entity {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    Object& object() const { return *_object; }
    World& world() const;
    const TypeInfo& type() const { return *_type; }

    // The behaviour as a T, or null, as dynamic_cast says (asked once per registered type and class).
    template <class T>
    static T* as(Behaviour* b);

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // It has left the world (destroyed, on its own or with its object): no hook runs again.
    bool destroyed() const { return _lifecycle == Lifecycle::Destroyed; }

    // Timed routines, owned by this behaviour (see routine.h).
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Calls one of this type's registered methods by name after `delay` seconds of game time.
    // Zero delay runs it from the frame loop after the caller has returned. Dropped when this
    // behaviour is destroyed. An unknown name is logged and ignored.
    void invoke(std::string_view method, float delay);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

    // Calls a registered method at once; false (and a log line) when the name is unknown.
    bool callMethod(std::string_view method);

    // Shortcuts to the world's services.
    const Time& time() const;
    Input& input() const;
    Random& random(RandomStream stream = RandomStream::gameplay) const;

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onDestroy() {}
    // The app went to the background (true) or came back to the front (false). A phone may end a
    // backgrounded app without a word: what must not be lost is written here.
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class SceneAccess;  // the engine's scene code: the store, the builder, the lifecycles

    // Where a behaviour is in its life, moved on only by the world as it delivers the hooks:
    //   Attached --onCreate--> Created <--onEnable/onDisable--> Enabled
    //   Created --onStart--> Idle,  Enabled --onStart--> Running
    //   Idle <--onEnable/onDisable--> Running;  any --retired (onDestroy once created)--> Destroyed
    enum class Lifecycle : std::uint8_t {
        Attached,   // on its object, no hook yet
        Created,    // onCreate ran; not started, no onEnable outstanding
        Enabled,    // onEnable delivered (not yet matched by onDisable), not started
        Idle,       // onStart ran, no onEnable outstanding
        Running,    // onStart ran, onEnable delivered: in the update lists
        Destroyed,  // retired: no hook runs again
    };
    bool created() const { return _lifecycle != Lifecycle::Attached; }
    bool notifiedEnabled() const { return _lifecycle == Lifecycle::Enabled || _lifecycle == Lifecycle::Running; }
    bool started() const { return _lifecycle == Lifecycle::Idle || _lifecycle == Lifecycle::Running; }
    // The transitions, each from the states the diagram above allows.
    void markCreated();
    void markEnabled(bool enabled);
    void markStarted();
    void markDestroyed() { _lifecycle = Lifecycle::Destroyed; }

    Object* _object = nullptr;
    const TypeInfo* _type = nullptr;
    std::uint64_t _sequence = 0;  // creation order in the world
    bool _enabled = true;
    Lifecycle _lifecycle = Lifecycle::Attached;
};

template <class T>
T* Behaviour::as(Behaviour* b) {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return dynamic_cast<T*>(b);
    } else {
        const TypeInfo* type = b->_type;
        if (!type) return dynamic_cast<T*>(b);
        const std::size_t slot = castSlot<T>();
        if (slot >= type->casts.size()) type->casts.resize(slot + 1, 0);
        signed char& verdict = type->casts[slot];
        if (verdict == 0) verdict = dynamic_cast<T*>(b) ? 1 : -1;
        return verdict > 0 ? static_cast<T*>(b) : nullptr;
    }
}

}  // namespace engine
