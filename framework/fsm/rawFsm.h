#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "framework/fsm/RawFSMState.h"

namespace brickfall {

// A state machine over plain objects, driven by its owner's calls to OnUpdate(). It owns
// the states added to it, remembers the state before the last change and carries a bag of
// named parameters.
class rawFsm {
public:
    // Registers the state under its concrete type, one state per type, and enters it if
    // the machine has no current state yet. Returns the state, or nullptr (and logs an
    // error) when it is null or its type is already taken; a rejected state is destroyed.
    template <class T>
    T* AddState(std::unique_ptr<T> state) {
        static_assert(std::is_base_of_v<RawFSMState, T>, "rawFsm states derive from RawFSMState");
        T* added = state.get();
        return Adopt(std::move(state)) ? added : nullptr;
    }

    // Exits the current state, which becomes the previous one, and enters `state`; it
    // need not have been added.
    void SetState(RawFSMState* state);
    void Trigger(const std::string& fsmEvent);
    // Call once per frame: triggers the event the current state's OnUpdate() returns.
    void OnUpdate();
    void ReturnToPreviousState();

    std::optional<std::type_index> GetCurrentStateType() const;
    std::optional<std::type_index> GetPreviousStateType() const;

    void SetParameter(const std::string& key, std::any value);
    // An empty value, with a warning, for a key never set.
    std::any GetParameter(const std::string& key) const;

private:
    bool Adopt(std::unique_ptr<RawFSMState> state);
    static std::optional<std::type_index> TypeOf(const RawFSMState* state);

    RawFSMState* _currentState = nullptr;
    RawFSMState* _previousState = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<RawFSMState>> _states;
    std::unordered_map<std::string, std::any> _parameters;
};

}  // namespace brickfall
