#pragma once
// The singleton rule of the game's behaviours: a second object never replaces the first. A behaviour
// claims its class's slot when it is created; when another live instance already holds it, the claim
// fails and the newcomer destroys itself or stays idle, as its class decides.
//
// A slot holds one instance per world (World::current()'s), so that a side world (a ghost's, a
// street checker's) has singletons of its own and never takes over the game's.
#include "engine/assert.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

template <class T>
class SingletonSlot {
public:
    // The current world's instance, or nullptr (none claimed yet, destroyed, or no world).
    T* get() const {
        World* world = World::current();
        return world ? handleIn(*world).get() : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SingletonSlot& operator=(T* instance) {
        World* world = World::current();
        ENGINE_ASSERT(world != nullptr);  // an instance is always some world's
        if (world) handleIn(*world) = instance;
        return *this;
    }
    void reset() {
        if (World* world = World::current()) handleIn(*world).reset();
    }

private:
    static Handle<T>& handleIn(World& world) {
        return world.perWorld<Handle<T>>([] { return new Handle<T>(); });
    }
};

template <class T>
bool claimSingleton(SingletonSlot<T>& slot, T* self) {
    T* holder = slot.get();
    if (holder && holder != self && !holder->object().destroying()) return false;
    slot = self;
    return true;
}

// Clears the slot only when it still names `self` (a newcomer that lost its claim must not clear it).
template <class T>
void releaseSingleton(SingletonSlot<T>& slot, T* self) {
    if (slot.get() == self) slot.reset();
}

}  // namespace engine
