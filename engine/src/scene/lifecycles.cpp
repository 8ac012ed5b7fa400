#include "scene/lifecycles.h"

#include <algorithm>

#include "engine/assert.h"
#include "engine/world.h"
#include "scene/object_store.h"
#include "scene/scene_access.h"
#include "scene/scheduler.h"

namespace engine {

using Access = SceneAccess;

Lifecycles::Lifecycles(World& world, ObjectStore& store, Scheduler& scheduler,
                       const std::vector<std::unique_ptr<System>>& systems)
    : _world(world), _store(store), _scheduler(scheduler), _systems(systems) {
    // Room for what a busy frame destroys, taken once: destroying a batch then allocates nothing.
    _timedDestroys.reserve(256);
    _marked.reserve(1024);
    _dying.reserve(1024);
    _retired.reserve(2048);
}

void Lifecycles::runCreationHooks(const std::vector<Object*>& created) {
    if (created.empty()) return;
    // Nothing else is made while a builder runs: a parent older than the first object built is not one
    // of them.
    const std::uint64_t first = Access::sequence(*created.front());
    // Kept on a stack shared with the copies the hooks make (indices, as theirs may grow it), so that
    // a copy allocates nothing here.
    const std::size_t from = _tops.size();
    for (Object* o : created)
        if (!o->parent() || Access::sequence(*o->parent()) < first) _tops.emplace_back(o);
    const std::size_t to = _tops.size();
    for (std::size_t i = from; i < to; ++i)
        if (Object* o = _tops[i].get(); o && o->activeInHierarchy() && !o->destroying()) activateTree(*o);
    _tops.resize(from);
}

void Lifecycles::discard(const std::vector<Object*>& created) {
    for (Object* o : created) {
        if (o->parent() && std::find(created.begin(), created.end(), o->parent()) == created.end())
            Access::removeChild(*o->parent(), *o);
    }
    _store.discard(created);
}

void Lifecycles::activateTree(Object& object) {
    if (object.destroying() || !object.activeInHierarchy()) return;
    // Hooks may add behaviours or children: walk by index and over copies.
    const auto& behaviours = Access::behaviours(object);
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i].get();
        if (b->destroyed()) continue;
        if (!Access::created(*b)) {
            Access::markCreated(*b);
            _pendingStart.push_back(b);
            Access::create(*b);
        }
        if (Access::enabledFlag(*b) && !Access::notifiedEnabled(*b) && object.activeInHierarchy() &&
            !object.destroying())
            notifyEnable(*b);
    }
    walkChildren(object, [this](Object& c) { activateTree(c); });
}

void Lifecycles::deactivateTree(Object& object) {
    for (const auto& b : object.behaviours()) {
        notifyDisable(*b);
        _scheduler.stopAll(*b);
    }
    walkChildren(object, [this](Object& c) { deactivateTree(c); });
}

template <class Visit>
void Lifecycles::walkChildren(Object& object, const Visit& visit) {
    // Over a copy of the children as they are now (hooks may add or remove some), kept on a stack
    // shared by the whole walk: activating or deactivating a tree allocates nothing.
    const std::size_t from = _walk.size();
    _walk.insert(_walk.end(), object.children().begin(), object.children().end());
    const std::size_t to = _walk.size();
    for (std::size_t i = from; i < to; ++i)
        if (_walk[i]->activeSelf()) visit(*_walk[i]);
    _walk.resize(from);
}

void Lifecycles::notifyEnable(Behaviour& b) {
    Access::markEnabled(b, true);
    if (const TypeInfo* type = Access::typeOf(b)) {
        if (type->hooks.update) _updaters.add(b, Access::sequence(b));
        if (type->hooks.lateUpdate) _lateUpdaters.add(b, Access::sequence(b));
    }
    Access::enable(b);
}

void Lifecycles::notifyDisable(Behaviour& b) {
    if (!Access::notifiedEnabled(b)) return;
    Access::markEnabled(b, false);
    _updaters.remove(Access::sequence(b));
    _lateUpdaters.remove(Access::sequence(b));
    Access::disable(b);
}

void Lifecycles::runStarts() {
    // The two lists keep their storage from frame to frame: what waits to start costs no allocation.
    std::vector<Behaviour*>& pending = _starting;
    pending.clear();
    pending.swap(_pendingStart);
    for (Behaviour* b : pending) {
        if (b->destroyed()) continue;
        if (!b->isActiveAndEnabled()) {
            _pendingStart.push_back(b);  // starts when it first becomes active and enabled
            continue;
        }
        Access::markStarted(*b);  // listed once, until it starts: onStart runs once
        Access::start(*b);
    }
}

void Lifecycles::runUpdates(std::uint64_t madeBefore) {
    _updaters.run(madeBefore, [](Behaviour& b) {
        if (Access::started(b) && b.isActiveAndEnabled()) Access::update(b);
    });
}

void Lifecycles::runLateUpdates(std::uint64_t madeBefore) {
    _lateUpdaters.run(madeBefore, [](Behaviour& b) {
        if (Access::started(b) && b.isActiveAndEnabled()) Access::lateUpdate(b);
    });
}

void Lifecycles::markDestroying(Object& object) {
    if (object.destroying()) return;
    ENGINE_ASSERT(&object.world() == &_world);  // another world's object would never leave this one's lists
    Access::markDestroying(object);
    _destroyQueued = true;
    _world.noteSceneChange();
    _marked.push_back(&object);
    for (Object* c : object.children()) markDestroying(*c);
}

void Lifecycles::destroyLater(Object& object, double atGameTime) {
    _timedDestroys.push_back({Handle<Object>(&object), atGameTime});
}

void Lifecycles::destroy(Behaviour& behaviour) {
    if (behaviour.destroyed()) return;
    _behaviourDestroys.emplace_back(&behaviour);
    _destroyQueued = true;
}

void Lifecycles::destroyDue(double gameTime) {
    std::erase_if(_timedDestroys, [&](const TimedDestroy& t) {
        Object* o = t.object.get();
        if (!o) return true;
        if (t.atGameTime > gameTime) return false;
        markDestroying(*o);
        return true;
    });
}

void Lifecycles::retire(Behaviour& b) {
    if (b.destroyed()) return;
    notifyDisable(b);
    if (Access::created(b)) Access::destroy(b);
    Access::markDestroyed(b);
    _retired.push_back(&b);
    _scheduler.forget(b);
    for (const auto& s : _systems) s->onBehaviourGone(b);
}

void Lifecycles::destroyPending() {
    while (_destroyQueued) {
        _destroyQueued = false;
        _retired.clear();
        for (const auto& h : _behaviourDestroys)
            if (Behaviour* b = h.get()) retire(*b);
        // Kept from frame to frame, so that a frame that destroys something allocates nothing here.
        // Only the objects marked since the last pass are looked at, in creation order, as the hooks
        // have always run; the lists below are searched by address, without touching what they hold.
        std::vector<Object*>& dying = _dying;
        dying.clear();
        dying.swap(_marked);
        std::sort(dying.begin(), dying.end(),
                  [](const Object* a, const Object* b) { return Access::sequence(*a) < Access::sequence(*b); });
        for (Object* o : dying) {
            const auto& behaviours = Access::behaviours(*o);
            for (std::size_t i = 0; i < behaviours.size(); ++i) retire(*behaviours[i]);
            Access::markRetired(*o);
        }

        std::uint64_t oldestRetired = ~std::uint64_t{0};
        for (const Behaviour* b : _retired) oldestRetired = std::min(oldestRetired, Access::sequence(*b));
        std::sort(_retired.begin(), _retired.end());
        const auto retired = [&](Behaviour* b) { return std::binary_search(_retired.begin(), _retired.end(), b); };
        if (!_retired.empty()) {
            _store.forgetRetired(_retired, oldestRetired);
            std::erase_if(_pendingStart, retired);
        }
        for (const auto& h : _behaviourDestroys) {
            if (Behaviour* b = h.get(); b && !b->object().destroying())
                std::erase_if(Access::behaviours(b->object()),
                              [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
        }
        _behaviourDestroys.clear();
        for (Object* o : dying)
            if (Object* parent = o->parent(); parent && !parent->destroying()) Access::removeChild(*parent, *o);
        _store.removeDying(dying);
        dying.clear();
    }
}

void Lifecycles::compact() {
    _updaters.compact();
    _lateUpdaters.compact();
}

}  // namespace engine
