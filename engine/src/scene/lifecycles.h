#pragma once
// Moves the world's objects and behaviours through their lives and delivers the hooks that go with
// each step: coming into the world (onCreate, onEnable), starting, the per-frame passes, being
// disabled, and leaving it (onDisable, onDestroy, then the store frees them). The frame driver
// (World) says when each of these happens; the object store only files what comes and goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "scene/update_list.h"

namespace engine {

class Behaviour;
class Object;
class ObjectStore;
class Scheduler;
class System;
class World;

class Lifecycles {
public:
    Lifecycles(World& world, ObjectStore& store, Scheduler& scheduler,
               const std::vector<std::unique_ptr<System>>& systems);

    // Hooks for an object that became active (and its active children), and for one that stopped being.
    void activateTree(Object& object);
    void deactivateTree(Object& object);
    // A behaviour of an active object was enabled or disabled.
    void notifyEnable(Behaviour& b);
    void notifyDisable(Behaviour& b);
    // The creation hooks of what a builder has just made (`created` in creation order).
    void runCreationHooks(const std::vector<Object*>& created);
    // Frees what a builder made before a fault, before any hook ran.
    void discard(const std::vector<Object*>& created);

    // onStart of the behaviours that wait for it and are active and enabled now.
    void runStarts();
    // The update and late update passes over the behaviours made before `madeBefore`.
    void runUpdates(std::uint64_t madeBefore);
    void runLateUpdates(std::uint64_t madeBefore);

    // Destruction: asked for now, after `delay` seconds of game time, or of a single behaviour.
    void markDestroying(Object& object);
    void destroyLater(Object& object, double atGameTime);
    void destroy(Behaviour& behaviour);
    // The end of the frame: timed destroys that are due join the others, and all of them leave.
    void destroyDue(double gameTime);
    void destroyPending();
    // Between frames: the update lists drop the behaviours that left them.
    void compact();

private:
    template <class Visit>
    void walkChildren(Object& object, const Visit& visit);  // each active child, as the walk began
    void retire(Behaviour& b);

    World& _world;
    ObjectStore& _store;
    Scheduler& _scheduler;
    const std::vector<std::unique_ptr<System>>& _systems;
    UpdateList _updaters;      // behaviours with onUpdate that are active and enabled
    UpdateList _lateUpdaters;  // the same for onLateUpdate
    std::vector<Behaviour*> _pendingStart;
    std::vector<Behaviour*> _starting;  // scratch of runStarts
    std::vector<Object*> _walk;         // scratch of activateTree and deactivateTree
    std::vector<Handle<Object>> _tops;  // scratch of runCreationHooks
    struct TimedDestroy {
        Handle<Object> object;
        double atGameTime;
    };
    std::vector<TimedDestroy> _timedDestroys;
    std::vector<Handle<Behaviour>> _behaviourDestroys;
    bool _destroyQueued = false;
    std::vector<Object*> _marked;      // marked for destruction since the last destroyPending pass
    std::vector<Object*> _dying;       // scratch of destroyPending
    std::vector<Behaviour*> _retired;  // scratch of destroyPending: the behaviours it retired, by address
};

}  // namespace engine
