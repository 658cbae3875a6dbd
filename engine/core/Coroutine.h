#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/CoroutineHandle.h"

namespace brickfall {

class Scheduler;

// What a suspended sequence waits for before the scheduler resumes it.
enum class WaitKind {
    NextFrame,        // after the next frame's updates
    ScaledSeconds,    // game time, after updates
    RealtimeSeconds,  // unscaled time, after updates
    Until,            // a predicate, checked after updates
    FixedUpdate,      // after the next physics step
    EndOfFrame,       // after rendering
    Sequence,         // another sequence has ended
};

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
    CoroutineHandle sequence;

    static WaitRequest Of(WaitKind kind, double seconds = 0.0) {
        WaitRequest request;
        request.kind = kind;
        request.seconds = seconds;
        return request;
    }
};

// The return type of a timed sequence: `Coroutine Fade() { co_await WaitForSeconds(1); }`.
// Start it with Behaviour::StartCoroutine; it then belongs to that behaviour. A sequence
// may `co_await` another one; that one starts at once and the caller resumes when it ends.
class Coroutine {
public:
    struct promise_type {
        WaitRequest request;
        Scheduler* scheduler = nullptr;
        CoroutineHandle self;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : _handle(handle) {}
    Coroutine(Coroutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    ~Coroutine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Hands the frame over (to the scheduler).
    Handle Release() { return std::exchange(_handle, {}); }

    // `co_await Child()` runs Child as a nested sequence of the same owner.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    Handle _handle;
};

struct Coroutine::NestedAwaiter {
    Coroutine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Coroutine::NestedAwaiter Coroutine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

}  // namespace brickfall
