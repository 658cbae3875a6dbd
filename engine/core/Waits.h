/*
 * Lets a coroutine pause by awaiting small wait values. Each value's co_await operator builds a
 * WaitRequest and wraps it in a WaitAwaiter, which moves the request into the coroutine's promise
 * on suspension. Nothing here measures time or resumes a coroutine; the request only describes
 * what to wait for.
 */
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace brickfall {

// The things a timed sequence can wait for (`co_await NextFrame()`).
struct WaitAwaiter {
    WaitRequest request;
    // Never ready, so even a wait of zero seconds suspends the coroutine.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) { handle.promise().request = std::move(request); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    WaitAwaiter operator co_await() const { return {WaitRequest::Of(WaitKind::NextFrame)}; }
};

// Each wait takes its value through a constructor, so `WaitForSeconds(1.0f)` reads the same on
// every compiler, with or without parenthesised aggregate initialisation.
struct WaitForSeconds {
    explicit WaitForSeconds(float duration) : seconds(duration) {}
    float seconds;
    WaitAwaiter operator co_await() const {
        return {WaitRequest::Of(WaitKind::ScaledSeconds, seconds)};
    }
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float duration) : seconds(duration) {}
    float seconds;
    WaitAwaiter operator co_await() const {
        return {WaitRequest::Of(WaitKind::RealtimeSeconds, seconds)};
    }
};

struct WaitForFixedUpdate {
    WaitAwaiter operator co_await() const { return {WaitRequest::Of(WaitKind::FixedUpdate)}; }
};

struct WaitForEndOfFrame {
    WaitAwaiter operator co_await() const { return {WaitRequest::Of(WaitKind::EndOfFrame)}; }
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    std::function<bool()> predicate;
    WaitAwaiter operator co_await() const {
        WaitRequest request = WaitRequest::Of(WaitKind::Until);
        // Copied, not moved, so the same wait value can be awaited again.
        request.predicate = predicate;
        return {std::move(request)};
    }
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition) : predicate(std::move(condition)) {}
    std::function<bool()> predicate;
    WaitAwaiter operator co_await() const {
        // Waiting while a condition holds is waiting until its negation does. The lambda owns a
        // copy of the predicate, so it doesn't depend on this object or the temporary WaitUntil
        // staying alive.
        return WaitUntil{[condition = predicate] { return !condition(); }}.operator co_await();
    }
};

// Waits until an already started sequence ends.
inline WaitAwaiter operator co_await(CoroutineHandle sequence) {
    WaitRequest request = WaitRequest::Of(WaitKind::Sequence);
    request.sequence = sequence;
    return {std::move(request)};
}

}  // namespace brickfall
