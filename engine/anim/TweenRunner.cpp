/*
 * Keeps the tween records of one engine and steps them once per Update. Of finds or makes the
 * runner, Add queues a record and returns a handle with its id, and that handle comes back through
 * Find to change settings. Setting `dead` only marks a record; erasing waits for the end of
 * Update.
 */
#include "engine/anim/TweenRunner.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace brickfall {

TweenRunner& TweenRunner::Of(Engine& engine) {
    // A reference into the services, so the assignment below stores the new runner for later
    // calls. A runner that was destroyed reads as empty here and is made again.
    Ref<TweenRunner>& runner = engine.services().Get<Ref<TweenRunner>>();
    if (!runner) {
        GameObject& holder = engine.CreateGameObject("Tweens");
        engine.DontDestroyOnLoad(holder);
        runner = Ref<TweenRunner>(holder.AddComponent<TweenRunner>());
    }
    return *runner;
}

Tween TweenRunner::Add(Object& target, TweenRecord::Starter start, float duration) {
    auto record = std::make_unique<TweenRecord>();
    // Ids start at 1 and are not reused, so an old handle can't reach a newer tween.
    record->id = ++_lastId;
    record->target = Ref<Object>(target);
    record->start = std::move(start);
    record->duration = duration;
    _tweens.push_back(std::move(record));
    return Tween(Ref<TweenRunner>(this), _lastId);
}

TweenRecord* TweenRunner::Find(std::uint64_t id) const {
    const auto found = std::find_if(_tweens.begin(), _tweens.end(),
                                    [&](const auto& record) { return record->id == id; });
    return found == _tweens.end() ? nullptr : found->get();
}

int TweenRunner::activeCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& record) { return !record->dead; }));
}

void TweenRunner::Update() {
    const Time& clock = engine().time();
    // Tweens that callbacks add wait for the next frame; records never move, so a callback
    // may kill or add tweens.
    const std::size_t count = _tweens.size();
    for (std::size_t index = 0; index < count; ++index) {
        TweenRecord& record = *_tweens[index];
        if (record.dead) {
            continue;
        }
        // Checked before Step, because the getter and setter may hold the target by plain
        // reference.
        if (!record.target) {
            record.dead = true;
            continue;
        }
        const bool completed =
            record.Step(record.unscaled ? clock.unscaledDeltaTime() : clock.deltaTime());
        // Step has already marked the record dead, so its own handle reads inactive inside the
        // callback.
        if (completed && record.onComplete) {
            record.onComplete();
        }
    }
    std::erase_if(_tweens, [](const auto& record) { return record->dead; });
}

}  // namespace brickfall
