/*
 * Looks its record up by id on each call, so a handle never keeps a pointer to a record the runner
 * may erase. Settings write into the live record and return the handle for chaining; on a
 * finished, killed or empty handle they do nothing.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/anim/TweenRunner.h"

namespace brickfall {

TweenRecord* Tween::Record() const {
    TweenRunner* runner = _runner.Get();
    TweenRecord* record = runner ? runner->Find(_id) : nullptr;
    return record && !record->dead ? record : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* record = Record()) {
        record->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* record = Record()) {
        record->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int passes, LoopType type) {
    if (TweenRecord* record = Record()) {
        // Any negative count is stored as -1, for endless; 0 becomes 1, so a finite tween plays at
        // least once.
        record->passes = passes < 0 ? -1 : std::max(passes, 1);
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenRecord* record = Record()) {
        record->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* record = Record()) {
        record->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill() {
    if (TweenRecord* record = Record()) {
        // Only marks the record; the runner erases it after its loop, so a callback can kill
        // tweens during Update.
        record->dead = true;
    }
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

}  // namespace brickfall
