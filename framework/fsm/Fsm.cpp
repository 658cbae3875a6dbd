/*
 * Runs states gathered from the object's hierarchy: Awake collects them, StartFsm enters the
 * first, and Update obtains an event that TransitionOn turns into exit, switch and enter. StopFsm
 * exits the current state and clears it, so a later StartFsm begins again at the first state.
 */
#include "framework/fsm/Fsm.h"

#include "engine/core/Log.h"
#include "framework/fsm/FsmState.h"

namespace brickfall {

void Fsm::Awake() {
    for (FsmState* state : GetComponentsInChildren<FsmState>()) {
        _states.emplace_back(state);
    }
}

void Fsm::Start() {
    if (_startOnAwake) {
        StartFsm();
    }
}

void Fsm::StartFsm() {
    FsmState* initial = _states.empty() ? nullptr : _states.front().Get();
    if (!initial) {
        Log::Error("[FSM] Can't start: the machine has no states", this);
        return;
    }
    _running = true;
    _currentState = initial;
    initial->OnStateEnter();
}

void Fsm::StopFsm() {
    if (!_running) {
        return;
    }
    if (FsmState* current = _currentState.Get()) {
        current->OnStateExit();
    }
    _running = false;
    _currentState.Reset();
}

void Fsm::Update() {
    if (!_running) {
        return;
    }
    FsmState* current = _currentState.Get();
    // A triggered event takes precedence: while one is pending, the current state's update is
    // skipped for that frame.
    std::string transitionEvent = _transitionEvent;
    if (transitionEvent.empty() && current) {
        transitionEvent = current->OnStateUpdate();
    }
    if (!transitionEvent.empty()) {
        TransitionOn(transitionEvent);
    }
    // Cleared even when no transition matched, so a trigger that failed is not retried on the next
    // frame.
    _transitionEvent.clear();
}

void Fsm::TransitionOn(const std::string& transitionEvent) {
    FsmState* current = _currentState.Get();
    FsmState* target = current ? current->GetTransitionState(transitionEvent) : nullptr;
    if (!target) {
        Log::Error("[FSM] No transition for event '" + transitionEvent + "' from state " +
                       (current ? current->DebugName() : std::string("(none)")),
                   this);
        return;
    }
    current->OnStateExit();
    _currentState = target;
    target->OnStateEnter();
}

}  // namespace brickfall
