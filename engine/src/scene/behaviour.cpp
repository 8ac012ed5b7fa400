/*
 * Keeps a behaviour's lifecycle state and passes its requests on to the world's lifecycles and
 * scheduler. Lifecycles moves the state through the mark functions just before it runs the
 * matching hook, while setEnabled goes the other way and asks Lifecycles to notify.
 */
#include "engine/behaviour.h"

#include "engine/assert.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "scene/scene_access.h"
#include "scene/world_state.h"

namespace engine {
namespace {

Scheduler& schedulerOf(const Behaviour& b) {
    return *SceneAccess::state(b.world()).scheduler;
}

}  // namespace

void Behaviour::markCreated() {
    ENGINE_ASSERT(_lifecycle == Lifecycle::Attached);
    _lifecycle = Lifecycle::Created;
}

// Whether the behaviour has started survives the switch: a Running one goes to Idle and back, one
// not yet started goes between Enabled and Created.
void Behaviour::markEnabled(bool enabled) {
    ENGINE_ASSERT(created() && !destroyed());  // onEnable and onDisable come between onCreate and retirement
    if (started())
        _lifecycle = enabled ? Lifecycle::Running : Lifecycle::Idle;
    else
        _lifecycle = enabled ? Lifecycle::Enabled : Lifecycle::Created;
}

void Behaviour::markStarted() {
    ENGINE_ASSERT(_lifecycle == Lifecycle::Created || _lifecycle == Lifecycle::Enabled);
    _lifecycle = _lifecycle == Lifecycle::Enabled ? Lifecycle::Running : Lifecycle::Idle;
}

World& Behaviour::world() const {
    return _object->world();
}

void Behaviour::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Here only the flag changes; activateTree reads it and delivers onEnable once the object is
    // active.
    if (!created() || destroyed() || !_object->activeInHierarchy()) return;
    Lifecycles& lifecycles = SceneAccess::state(world()).lifecycles;
    if (enabled)
        lifecycles.notifyEnable(*this);
    else
        lifecycles.notifyDisable(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && !destroyed() && _object->activeInHierarchy();
}

RoutineId Behaviour::startRoutine(Routine routine) {
    // Only the object's activity counts, so a disabled behaviour may still start a routine.
    // deactivateTree stops routines as the object goes inactive, and one started afterwards would
    // miss that.
    if (destroyed() || !_object->activeInHierarchy()) {
        log::warning(std::string(_type->name) + ": a routine cannot start while its object is inactive");
        return {};
    }
    return schedulerOf(*this).start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) {
    schedulerOf(*this).stop(*this, id);
}

void Behaviour::stopAllRoutines() {
    schedulerOf(*this).stopAll(*this);
}

void Behaviour::invoke(std::string_view method, float delay) {
    const MethodInfo* m = _type->findMethod(method);
    if (!m) {
        log::error(_type->name + ": invoke of unknown method '" + std::string(method) + "'");
        return;
    }
    // Retirement makes the scheduler forget this behaviour once, so nothing may be queued after
    // it.
    if (destroyed()) return;
    schedulerOf(*this).invoke(*this, *m, delay);
}

void Behaviour::cancelInvoke() {
    schedulerOf(*this).cancel(*this, {});
}

void Behaviour::cancelInvoke(std::string_view method) {
    // An empty name is what the overload above passes to cancel everything, so it is dropped here.
    if (!method.empty()) schedulerOf(*this).cancel(*this, method);
}

bool Behaviour::isInvoking(std::string_view method) const {
    return schedulerOf(*this).isInvoking(*this, method);
}

// Runs at once, bypassing the scheduler; true means the method was found and called.
bool Behaviour::callMethod(std::string_view method) {
    const MethodInfo* m = _type->findMethod(method);
    if (!m) {
        log::error(_type->name + ": call of unknown method '" + std::string(method) + "'");
        return false;
    }
    m->call(*this);
    return true;
}

const Time& Behaviour::time() const {
    return world().time();
}
Input& Behaviour::input() const {
    return world().input();
}
Random& Behaviour::random(RandomStream stream) const {
    return world().random(stream);
}

}  // namespace engine
