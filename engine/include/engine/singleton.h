#pragma once
// The singleton rule of the game's behaviours: a second object never replaces the first. A behaviour
// claims its class's static handle when it is created; when another live instance already holds it,
// the claim fails and the newcomer destroys itself or stays idle, as its class decides.
#include "engine/handle.h"
#include "engine/object.h"

namespace engine {

template <class T>
bool claimSingleton(Handle<T>& slot, T* self) {
    T* holder = slot.get();
    if (holder && holder != self && !holder->object().destroying()) return false;
    slot = self;
    return true;
}

// Clears the slot only when it still names `self` (a newcomer that lost its claim must not clear it).
template <class T>
void releaseSingleton(Handle<T>& slot, T* self) {
    if (slot.get() == self) slot.reset();
}

}  // namespace engine
