#include "scene/scheduler.h"

#include <algorithm>

#include "engine/assert.h"

namespace engine {

Scheduler::~Scheduler() {
    for (auto& e : _routines)
        if (e.coroutine) e.coroutine.destroy();
}

RoutineId Scheduler::start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().gameClock = &_time.gameTime;
    h.promise().realClock = &_time.realTime;
    _routines.push_back(Entry{_nextRoutineId++, Handle<Behaviour>(&owner), h, _time.frameCount});
    const RoutineId id{_routines.back().id};
    // A routine runs at once up to its first wait, like a plain call.
    resume(_routines.size() - 1);
    // A routine that ended without waiting is destroyed here, and the id returned then matches
    // nothing, so a later stop() has no effect.
    sweep();
    return id;
}

void Scheduler::stop(const Behaviour& owner, RoutineId id) {
    for (auto& e : _routines)
        if (e.id == id.value && e.owner.get() == &owner) e.stopped = true;
    sweep();
}

void Scheduler::stopAll(const Behaviour& owner) {
    for (auto& e : _routines)
        if (e.owner.get() == &owner) e.stopped = true;
    sweep();
}

void Scheduler::invoke(Behaviour& owner, const MethodInfo& method, float delay) {
    _calls.push_back(
        Call{Handle<Behaviour>(&owner), &method, _time.gameTime + std::max(0.0f, delay), _nextCallOrder++});
}

void Scheduler::cancel(const Behaviour& owner, std::string_view method) {
    std::erase_if(
        _calls, [&](const Call& c) { return c.owner.get() == &owner && (method.empty() || c.method->name == method); });
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view method) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.owner.get() == &owner && c.method->name == method; });
}

void Scheduler::forget(const Behaviour& owner) {
    stopAll(owner);
    cancel(owner, {});
}

bool Scheduler::ready(const Entry& e) const {
    // Every wait lasts at least until the next frame, whatever its length.
    if (e.stopped || e.running || e.suspendedAtFrame >= _time.frameCount) return false;
    const auto& p = e.coroutine.promise();
    switch (p.waitKind) {
        case WaitKind::GameTime:
            return _time.gameTime >= p.waitUntil;
        case WaitKind::RealTime:
            return _time.realTime >= p.waitUntil;
        default:
            return true;
    }
}

void Scheduler::resume(std::size_t index) {
    // The vector may grow while the routine runs (it can start others): never hold a reference across resume.
    // Resuming a routine from inside itself would resume a coroutine that is running.
    ENGINE_ASSERT(!_routines[index].running && !_routines[index].stopped);
    _routines[index].running = true;
    Routine::Handle h = _routines[index].coroutine;
    h.resume();
    Entry& e = _routines[index];
    e.running = false;
    e.suspendedAtFrame = _time.frameCount;
    if (h.done()) e.stopped = true;
}

void Scheduler::sweep() {
    std::erase_if(_routines, [](Entry& e) {
        if (!e.stopped || e.running) return false;
        e.coroutine.destroy();
        return true;
    });
}

void Scheduler::runRoutines() {
    // The routines due are listed in storage kept from frame to frame: a frame that resumes one
    // allocates nothing for it.
    _due.clear();
    for (const auto& e : _routines)
        if (ready(e)) _due.push_back(e.id);
    for (unsigned long id : _due) {
        for (std::size_t i = 0; i < _routines.size(); ++i) {
            if (_routines[i].id != id) continue;
            if (!_routines[i].owner.get()) _routines[i].stopped = true;
            if (!_routines[i].stopped) resume(i);
            break;
        }
    }
    sweep();
}

void Scheduler::runCalls() {
    // Only calls that exist when the phase starts run in it; calls they add wait for the next frame.
    const std::uint64_t limit = _nextCallOrder;
    for (;;) {
        auto next = _calls.end();
        for (auto it = _calls.begin(); it != _calls.end(); ++it) {
            if (it->order >= limit || it->due > _time.gameTime) continue;
            if (next == _calls.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == _calls.end()) break;
        const Call call = *next;
        _calls.erase(next);
        if (Behaviour* owner = call.owner.get()) call.method->call(*owner);
    }
}

void Scheduler::run() {
    runRoutines();
    runCalls();
}

}  // namespace engine
