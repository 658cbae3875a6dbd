/*
 * Queues callbacks with a due frame one past the current one and drains them through a single
 * coroutine, which ends once the queue is empty.
 */
#include "framework/utils/NextFrameCalls.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace brickfall {

void NextFrameCalls::Add(Behaviour& owner, std::function<void()> call) {
    Engine& engine = owner.engine();
    // A call asked for on frame 10 is due on 11, so a RunDue later in frame 10 leaves it queued.
    _pending.push_back({std::move(call), engine.time().frameCount() + 1});
    // A running delivery picks up the new entry itself, since its loop ends only on an empty
    // queue.
    if (!engine.scheduler().IsRunning(_delivery)) {
        _delivery = owner.StartCoroutine(Deliver(owner));
    }
}

void NextFrameCalls::RunDue(Behaviour& owner) {
    const std::int64_t now = owner.engine().time().frameCount();
    // A call may ask for more; each leaves the queue before it runs.
    while (!_pending.empty() && _pending.front().dueFrame <= now) {
        const std::function<void()> call = std::move(_pending.front().call);
        _pending.pop_front();
        call();
    }
}

Coroutine NextFrameCalls::Deliver(Behaviour& owner) {
    while (!_pending.empty()) {
        co_await NextFrame();
        RunDue(owner);
    }
}

}  // namespace brickfall
