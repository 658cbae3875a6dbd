/*
 * Runs the start countdown from animation events. OnEnable restarts the animation, whose events
 * reach the tick and finish methods by name; the finish plays its cue, tells the listeners and
 * schedules Hide, which deactivates the object so that the next activation counts down afresh.
 */
#include "game/race/CountDownManager.h"

#include <algorithm>

#include "data/sound/SoundSystem.h"
#include "engine/anim/Animator.h"

namespace brickfall {

int CountDownManager::AddOnCountDownFinish(FinishHandler handler) {
    // Ids rise from 1 and are not reused, so removing a stale id removes nothing.
    const int id = _nextListenerId++;
    _onCountDownFinish.emplace_back(id, std::move(handler));
    return id;
}

void CountDownManager::RemoveOnCountDownFinish(int id) {
    std::erase_if(_onCountDownFinish, [id](const auto& listener) { return listener.first == id; });
}

void CountDownManager::OnEnable() {
    // Every activation counts down from the start, not from where the last run stopped.
    Animator* animator = GetComponent<Animator>();
    const AnimatorController* controller = animator ? animator->controller() : nullptr;
    // A controller without states has no default to index, so nothing is played.
    if (controller && !controller->states.empty()) {
        const auto& state =
            controller->states[static_cast<std::size_t>(controller->defaultStateIndex())];
        animator->Play(state.name);
    }
}

void CountDownManager::OnCountDownTick() {
    SoundSystem::PlayCue(engine(), "countdown_tick");
}

void CountDownManager::OnCountDownAnimationFinished() {
    SoundSystem::PlayCue(engine(), "countdown_go");
    // A listener may unsubscribe while being told.
    const auto listeners = _onCountDownFinish;
    // The copy still calls a handler removed during this pass, while one added now waits for the
    // next finish.
    for (const auto& [id, handler] : listeners) {
        handler(*this, 0);
    }
    Invoke("Hide", kHideDelay);
}

void CountDownManager::Hide() {
    gameObject().SetActive(false);
}

// Starts from the base class's methods and adds these; "Hide" must match the string given to
// Invoke.
const MethodTable& CountDownManager::Methods() const {
    static const MethodTable table = MethodTable::Of<CountDownManager>(
        Behaviour::Methods(),
        {{"OnCountDownAnimationFinished", &CountDownManager::OnCountDownAnimationFinished},
         {"OnCountDownTick", &CountDownManager::OnCountDownTick},
         {"Hide", &CountDownManager::Hide}});
    return table;
}

}  // namespace brickfall
