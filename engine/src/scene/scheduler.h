#pragma once
// Runs timed routines and delayed calls in the routine phase of the frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace engine {

class Scheduler {
public:
    explicit Scheduler(const Time& time) : _time(time) { _due.reserve(16); }
    ~Scheduler();

    RoutineId start(Behaviour& owner, Routine routine);
    void stop(const Behaviour& owner, RoutineId id);
    void stopAll(const Behaviour& owner);

    void invoke(Behaviour& owner, const MethodInfo& method, float delay);
    // An empty name cancels every delayed call of the owner.
    void cancel(const Behaviour& owner, std::string_view method);
    bool isInvoking(const Behaviour& owner, std::string_view method) const;

    // The routine phase: routines whose wait is over, then delayed calls that are due.
    void run();
    // The owner leaves the world: its routines end and its calls are dropped.
    void forget(const Behaviour& owner);

private:
    struct Entry {
        unsigned long id;
        Handle<Behaviour> owner;
        Routine::Handle coroutine;
        long suspendedAtFrame;
        bool running = false;
        bool stopped = false;
    };
    struct Call {
        Handle<Behaviour> owner;
        const MethodInfo* method;
        double due;
        std::uint64_t order;
    };
    bool ready(const Entry& e) const;
    void resume(std::size_t index);
    void sweep();
    void runRoutines();
    void runCalls();

    const Time& _time;
    std::vector<Entry> _routines;
    std::vector<unsigned long> _due;  // scratch of runRoutines
    std::vector<Call> _calls;
    unsigned long _nextRoutineId = 1;
    std::uint64_t _nextCallOrder = 1;
};

}  // namespace engine
