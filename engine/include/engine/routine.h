#pragma once
// Timed routines as C++20 coroutines. A behaviour starts one with startRoutine(someCoroutine());
// it runs at once up to its first co_await, then the frame loop resumes it in its routine phase:
//   co_await WaitSeconds{1.5f};      // game time: stands still while the time scale is 0
//   co_await WaitRealSeconds{1.5f};  // real time: goes on while paused
//   co_await NextFrame{};            // the routine phase of the next frame
// A routine belongs to the behaviour that started it and ends with it (destroyed, or its object
// deactivated). Member coroutines may use `this` freely for that reason; never capture other raw
// pointers across a co_await, hold handles instead.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct NextFrame {};

enum class WaitKind { None, NextFrame, GameTime, RealTime };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0.0;
        // Set by the scheduler before the routine first runs: the clocks it measures waits against.
        const double* gameClock = nullptr;
        const double* realClock = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitSeconds w) {
            waitKind = WaitKind::GameTime;
            waitUntil = *gameClock + w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) {
            waitKind = WaitKind::RealTime;
            waitUntil = *realClock + w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            waitKind = WaitKind::NextFrame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Identifies a started routine, to stop it early.
struct RoutineId {
    unsigned long value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace engine
