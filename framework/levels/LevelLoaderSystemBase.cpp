#include "framework/levels/LevelLoaderSystemBase.h"

#include "engine/core/Engine.h"

namespace brickfall::levels {

void LevelLoaderSystemBase::RaiseNow(UiEvent<>& notification) {
    RaiseDueNotices();
    notification.Invoke();
}

void LevelLoaderSystemBase::RaiseNextFrame(UiEvent<>& notification) {
    _delayed.push_back({&notification, engine().time().frameCount() + 1});
    if (!engine().scheduler().IsRunning(_delivery)) {
        _delivery = StartCoroutine(DeliverDelayedNotices());
    }
}

void LevelLoaderSystemBase::RaiseDueNotices() {
    const std::int64_t now = engine().time().frameCount();
    // A listener may raise more; each is taken off the queue before it is heard.
    while (!_delayed.empty() && _delayed.front().dueFrame <= now) {
        UiEvent<>* notification = _delayed.front().notification;
        _delayed.pop_front();
        notification->Invoke();
    }
}

Coroutine LevelLoaderSystemBase::DeliverDelayedNotices() {
    while (!_delayed.empty()) {
        co_await NextFrame();
        RaiseDueNotices();
    }
}

}  // namespace brickfall::levels
