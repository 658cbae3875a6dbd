/*
 * Delivers level notifications: immediate ones first flush delayed notices already due, while the
 * others are queued for the next frame.
 */
#include "framework/levels/LevelLoaderSystemBase.h"

namespace brickfall::levels {

void LevelLoaderSystemBase::RaiseNow(UiEvent<>& notification) {
    RaiseDueNotices();
    notification.Invoke();
}

void LevelLoaderSystemBase::RaiseNextFrame(UiEvent<>& notification) {
    _delayed.Add(*this, [&notification] { notification.Invoke(); });
}

}  // namespace brickfall::levels
