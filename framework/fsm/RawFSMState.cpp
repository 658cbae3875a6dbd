/*
 * Keeps a plain state's table from event to target: On fills it without taking ownership of the
 * targets, and GetTransitionState reads it.
 */
#include "framework/fsm/RawFSMState.h"

#include "engine/core/Log.h"

namespace brickfall {

RawFSMState& RawFSMState::On(const std::string& fsmEvent, RawFSMState& state) {
    // emplace leaves an existing entry untouched, so a duplicate event only logs.
    if (!_transitions.emplace(fsmEvent, &state).second) {
        Log::Warning("[FSM] Transition already set for this state. Ignored.");
    }
    return *this;
}

RawFSMState* RawFSMState::GetTransitionState(const std::optional<std::string>& fsmEvent) const {
    if (!fsmEvent) {
        Log::Warning("[FSM] Event cannot be null");
        return nullptr;
    }
    const auto found = _transitions.find(*fsmEvent);
    return found == _transitions.end() ? nullptr : found->second;
}

}  // namespace brickfall
