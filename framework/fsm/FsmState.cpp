/*
 * Keeps a state's running flag and answers transition lookups: the enter and exit calls change the
 * flag before running the state's own hook, so the hook already sees the new value.
 */
#include "framework/fsm/FsmState.h"

#include <algorithm>

namespace brickfall {

void FsmTransition::Describe(TypeBuilder<FsmTransition>& type) {
    type.Field("_transitionEvent", &FsmTransition::_transitionEvent)
        .Field("_toState", &FsmTransition::_toState);
}

void FsmState::OnStateEnter() {
    _isRunnig = true;
    OnEnter();
}

void FsmState::OnStateExit() {
    _isRunnig = false;
    OnExit();
}

FsmState* FsmState::GetTransitionState(const std::string& transitionEvent) const {
    const auto found = std::find_if(_transitions.begin(), _transitions.end(),
                                    [&](const FsmTransition& transition) {
                                        return transition.TransitionEvent() == transitionEvent;
                                    });
    // A matching transition whose target reference is empty also yields nullptr, which the machine
    // reports as no transition.
    return found == _transitions.end() ? nullptr : found->ToState();
}

}  // namespace brickfall
