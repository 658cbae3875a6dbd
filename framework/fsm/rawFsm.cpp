/*
 * Drives plain states: OnUpdate asks the current state for an event, Trigger looks up its target,
 * and SetState performs the exit and enter. Adopt takes ownership of states keyed by concrete
 * type, while the current and previous pointers merely refer to states, so one given to SetState
 * without being added must outlive its use here.
 */
#include "framework/fsm/rawFsm.h"

#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"

namespace brickfall {

void rawFsm::SetState(RawFSMState* state) {
    if (state == nullptr) {
        Log::Warning("[rawFsm] state cannot be null");
        return;
    }
    if (_currentState != nullptr) {
        _previousState = _currentState;
        _previousState->OnExit();
    }
    _currentState = state;
    _currentState->OnEnter();
}

void rawFsm::Trigger(const std::string& fsmEvent) {
    if (_currentState == nullptr) {
        return;
    }
    if (RawFSMState* target = _currentState->GetTransitionState(fsmEvent)) {
        SetState(target);
    }
}

void rawFsm::OnUpdate() {
    if (_currentState == nullptr) {
        return;
    }
    if (const std::optional<std::string> fsmEvent = _currentState->OnUpdate()) {
        Trigger(*fsmEvent);
    }
}

void rawFsm::ReturnToPreviousState() {
    if (_previousState == nullptr) {
        Log::Error("No previous state set for rawFsm");
        return;
    }
    // SetState records the state being left as the previous one, so repeated returns alternate:
    // after A then B, one return gives A and the next gives B.
    SetState(_previousState);
}

std::optional<std::type_index> rawFsm::GetCurrentStateType() const {
    return TypeOf(_currentState);
}

std::optional<std::type_index> rawFsm::GetPreviousStateType() const {
    return TypeOf(_previousState);
}

void rawFsm::SetParameter(const std::string& key, std::any value) {
    _parameters[key] = std::move(value);
}

std::any rawFsm::GetParameter(const std::string& key) const {
    const auto found = _parameters.find(key);
    if (found == _parameters.end()) {
        Log::Warning("rawFsm: key '" + key + "' not found in parameters");
        return {};
    }
    return found->second;
}

bool rawFsm::Adopt(std::unique_ptr<RawFSMState> state) {
    if (state == nullptr) {
        Log::Error("[rawFsm] State is null");
        return false;
    }
    // Taken before the move: emplace may consume and destroy the state even when its type is
    // already present.
    RawFSMState* adopted = state.get();
    if (!_states.emplace(std::type_index(typeid(*adopted)), std::move(state)).second) {
        Log::Error("[rawFsm] A state of this type was already added. Ignored.");
        return false;
    }
    if (_currentState == nullptr) {
        SetState(adopted);
    }
    return true;
}

std::optional<std::type_index> rawFsm::TypeOf(const RawFSMState* state) {
    if (state == nullptr) {
        return std::nullopt;
    }
    // Dereferencing a polymorphic object makes typeid report its concrete class, not RawFSMState.
    return std::type_index(typeid(*state));
}

}  // namespace brickfall
